/*
 * Shows the extra-shots toast as a chain of two scale tweens on the controller's own object: the
 * end of the growth starts the delayed shrink, and the end of the shrink hides the panel. No
 * sequence or timer is involved, so ending the object's tweens is enough to restart the toast.
 */
#include "menus/ReviveAddBallPopUp.hpp"

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Text.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"

using namespace platform;

void ReviveAddBallPopUp::Show(int ballNum) {
    if (Text* text = addText.get()) {
        std::string words = "+" + std::to_string(ballNum) + " " + I18n::Instance().__("balls");
        // Russian words are drawn in the face with the Cyrillic letters, as every translated text is.
        if (LanguageHelper::GetLocaleCodeSystemLanguage() == "ru") words = "<font=\"ru_SDF\">" + words;
        text->text = words;
    }
    GameObject* panel = background.get();
    if (!panel) return;
    Transform* scaled = gameObject()->transform();
    // An earlier toast drives the same scale, so its tweens are ended before the scale goes back
    // to 0.
    KillTweens(gameObject());
    panel->SetActive(true);
    scaled->localScale = glm::vec3(0.0f);
    // Both completions test this reference, since the toast may be destroyed while a tween is
    // still running.
    ObjectRef<ReviveAddBallPopUp> self(this);
    DOScale(scaled, 1.0f, GrowSeconds).SetEase(Ease::OutBack).OnComplete([self] {
        ReviveAddBallPopUp* toast = self.get();
        if (!toast) return;
        // The hold is the delay of the shrink, which gives 0.45 + 0.6 + 0.45 = 1.5 s in all.
        DOScale(toast->transform(), 0.0f, ShrinkSeconds).SetEase(Ease::InBack).SetDelay(HoldSeconds).OnComplete([self] {
            if (ReviveAddBallPopUp* done = self.get())
                if (GameObject* hidden = done->background.get()) hidden->SetActive(false);
        });
    });
}

bool ReviveAddBallPopUp::IsShowing() const {
    GameObject* panel = background.get();
    return panel && panel->ActiveInHierarchy();
}
