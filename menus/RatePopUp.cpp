/*
 * Drives the star rating from opening to the answer. Show rebuilds three parallel lists from the
 * scene's cells, then starts two sequences: the reveal, which lights stars up to an index, and the
 * glint, which loops until it is stopped. A star press ends the glint and restarts the reveal at
 * the pressed star. The selected index carries the choice to the rate button, which may open the
 * store page before the popup closes.
 */
#include "menus/RatePopUp.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

namespace {

// Zero-based index of the fifth star; starShow cuts the "nothing pressed" value 5 down to it.
constexpr int kLastStar = 4;

void setShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// One step of the glint: which glints change, and to what.
struct GlintChange {
    // Position in idleStar, counted from 0.
    int glint;
    bool on;
};

// A two-star-wide sparkle that runs from the first star to the fifth, one step per GlintStep.
const std::vector<std::vector<GlintChange>> kGlintSteps = {
    {{0, true}},
    {{1, true}},
    {{0, false}, {1, true}},
    {{2, true}},
    {{1, false}, {2, true}},
    {{3, true}},
    {{2, false}, {3, true}},
    {{4, true}},
    {{3, false}},
    {{4, false}},
};

}  // namespace

std::string RatePopUp::StorePageAddress() {
    // Used only in the log lines; the loader is given the resource name without the extension.
    const std::string file = std::string(StorePageResource) + ".json";
    const ResourceLoader* resources = GetFacilities().resources;
    std::optional<std::string> text = resources ? resources->LoadText(StorePageResource) : std::nullopt;
    if (!text) {
        LogContentProblem("store page setting", file, MissingContent(), "rating opens no store page");
        return {};
    }
    // With the last argument false, bad JSON gives a discarded value instead of an exception, and
    // the is_object test below turns it away.
    nlohmann::json setting = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: a key may be looked up only on an object, and the text read only once the
    // value is known to be a string.
    if (!setting.is_object() || !setting.contains("address") || !setting["address"].is_string() ||
        setting["address"].get<std::string>().empty()) {
        LogContentProblem("store page setting", file, DamagedContent("no \"address\" text"),
                          "rating opens no store page");
        return {};
    }
    return setting["address"].get<std::string>();
}

void RatePopUp::Show() {
    ApplicationModel::IsLoveIt = 1;
    ApplicationModel::SaveIsLoveIt();

    // Motions left from an earlier opening would go on writing the scale after it is set to 0
    // here.
    KillTweens(gameObject());
    for (GameObject* button : {not_.get(), yes.get()}) {
        if (!button) continue;
        KillTweens(button);
        button->transform()->localScale = glm::vec3(0.0f);
    }

    // The three lists are filled together, so one index means the same cell in each of them.
    rightStar.clear();
    idleStar.clear();
    starBtn.clear();
    if (GameObject* parent = starParent.get()) {
        Transform* cells = parent->transform();
        for (int i = 0; i < cells->ChildCount(); ++i) {
            Transform* cell = cells->GetChild(i);
            // An incomplete cell is left out of all three lists, and the later cells move down: if
            // the second cell is skipped, the third gets index 1.
            if (cell->ChildCount() < 3) continue;
            rightStar.emplace_back(cell->GetChild(0)->GetGameObject());
            idleStar.emplace_back(cell->GetChild(1)->GetGameObject());
            starBtn.emplace_back(cell->GetChild(2)->GetGameObject()->GetComponent<Button>());
        }
    }
    for (auto& star : rightStar) {
        if (!star) continue;
        KillTweens(star.get());
        star->SetActive(false);
    }
    for (auto& glint : idleStar) setShown(glint.get(), false);

    setShown(background.get(), true);
    // 5 is no star's index. It lights all five stars through the cut in starShow and also passes
    // the "more than 2" test of the rate button.
    selectIndex = 5;
    starShow(selectIndex);

    if (GameObject* no = not_.get())
        DOScale(no->transform(), 1.0f, 0.2f).SetDelay(0.15f).SetEase(Ease::OutBack);
    if (GameObject* rate = yes.get())
        DOScale(rate->transform(), 1.0f, 0.2f).SetDelay(0.25f).SetEase(Ease::OutBack);

    // Stops the glint of an earlier Show, so that two never run over the same stars.
    StopSequence(starIdleCoro);
    starIdleCoro = StartSequence(glint());
}

void RatePopUp::starShow(int index) {
    // The running reveal has to end before the stars are hidden, or it would go on lighting stars
    // beyond the new choice.
    StopSequence(showCoro);
    index = std::min(index, kLastStar);
    for (auto& star : rightStar) {
        if (!star) continue;
        KillTweens(star.get());
        star->SetActive(false);
    }
    showCoro = StartSequence(revealStars(index));
}

// Lights stars 0 to `last`, each shrinking from 1.2 to 1. For `last` = 2 they start at about 0,
// 0.03 and 0.06 s; as each shrink takes 0.05 s, neighbours overlap. With fewer cells than that, it
// ends early.
Sequence RatePopUp::revealStars(int last) {
    for (int i = 0; i <= last && i < int(rightStar.size()); ++i) {
        if (GameObject* star = rightStar[size_t(i)].get()) {
            star->transform()->localScale = glm::vec3(1.2f);
            star->SetActive(true);
            DOScale(star->transform(), 1.0f, 0.05f);
        }
        co_await Wait(StarStagger);
    }
}

// Never ends by itself; stopGlint or a new Show stops it. The lit glints go 0, 0+1, 1, 1+2, 2 and
// so on to 3+4, 4, none. Ten steps of 0.02 s after a rest of 0.8 s make a round of about one
// second.
Sequence RatePopUp::glint() {
    while (true) {
        co_await Wait(GlintRest);
        for (const auto& step : kGlintSteps) {
            for (const GlintChange& change : step) setGlint(change.glint, change.on);
            co_await Wait(GlintStep);
        }
    }
}

// The step table assumes five stars; indices beyond the cells found are ignored.
void RatePopUp::setGlint(int index, bool on) {
    if (index >= 0 && index < int(idleStar.size())) setShown(idleStar[size_t(index)].get(), on);
}

// The sequence can be stopped in the middle of a run with one or two glints lit, so each glint is
// also switched off here.
void RatePopUp::stopGlint() {
    StopSequence(starIdleCoro);
    starIdleCoro = {};
    for (auto& glint : idleStar) {
        if (!glint) continue;
        KillTweens(glint.get());
        glint->SetActive(false);
    }
}

void RatePopUp::Close() {
    stopGlint();
    setShown(background.get(), false);
}

bool RatePopUp::IsOpen() const {
    GameObject* root = background.get();
    return root && root->ActiveInHierarchy();
}

void RatePopUp::OnBackButtonClick() {
    menus::PlayButtonClick();
    Close();
}

void RatePopUp::OnStarButtonClick(Button* button) {
    menus::PlayButtonClick();
    stopGlint();
    // The button is matched by identity to find its index; one that is not in the list leaves the
    // choice as it was.
    for (size_t i = 0; i < starBtn.size(); ++i)
        if (starBtn[i].get() == button) selectIndex = int(i);
    starShow(selectIndex);
}

// The index counts from 0: the fourth star gives 3 and leads to the store, the third gives 2 and
// only closes.
void RatePopUp::OnYesButtonClick() {
    menus::PlayButtonClick();
    // Four or five stars, or the five the popup opens with.
    if (selectIndex > 2)
        if (StoreFront* store = GetFacilities().storeFront) {
            // An empty address means the setting was missing or damaged and has been logged; the
            // popup still closes.
            const std::string address = StorePageAddress();
            if (!address.empty()) store->OpenStorePage(address);
        }
    Close();
}
