/*
 * Fills one calendar cell's texts and turns the number of days signed into one of three looks,
 * which setLook applies to the backgrounds, the marks and the button together.
 */
#include "menus/DayController.hpp"

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"

using namespace platform;

void DayController::Show(int dayIndex, int CoinNum) {
    if (Text* coins = coinText.get()) coins->text = "X " + std::to_string(CoinNum);
    // A calendar of more than seven cells would count its eighth as day one again.
    const int day = dayIndex + 1 > 7 ? dayIndex - 6 : dayIndex + 1;
    if (Text* label = dayText.get()) label->text = I18n::Instance().__("font", "day", {}) + " " + std::to_string(day);
    const int signNum = ApplicationModel::SignNum;
    // With SignNum 2, cell 1 (day 2) is today, cell 0 (day 1) is signed and cell 2 (day 3) is
    // still to come.
    setLook(signNum < day ? Look::Future : signNum == day ? Look::Today : Look::Signed);
}

void DayController::ChangeAready() { setLook(Look::Signed); }

// Sets the five objects on or off on every call, so a cell that changes its look keeps nothing of
// the old one.
void DayController::setLook(Look look) {
    const auto setShown = [](const ObjectRef<GameObject>& object, bool shown) {
        if (GameObject* o = object.get()) o->SetActive(shown);
    };
    setShown(unSignBg, look == Look::Future);
    setShown(signedBg, look == Look::Signed);
    setShown(signedAready, look == Look::Signed);
    setShown(todayBg, look == Look::Today);
    setShown(todayStar, look == Look::Today);
    if (Button* press = todayBtn.get()) press->interactable = look == Look::Today;
}
