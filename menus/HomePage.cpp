/*
 * Runs the start page: it sets the level text, badges, buttons and tap hint from the current
 * progress, and sends the player on to play, settings, skins or the zoo. Show resets positions,
 * colours and tweens through prepare, because Hide leaves the buttons slid out and the hint faded.
 * prepareZooButton chooses aimZooIndex, which a later zoo click uses, and GameManager's WaitToTap
 * is set by Show and cleared by the play and skin buttons. While the page is shown, Update watches
 * whether progress is being kept and refreshes the warning.
 */
#include "menus/HomePage.hpp"

#include <string>

#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/ButtonScaleAni.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/OverlayCard.hpp"
#include "menus/PageActions.hpp"
#include "menus/UIManager.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"

using namespace platform;

namespace {

GameObject* objectOf(const ObjectRef<Button>& button) { return button ? button->gameObject() : nullptr; }

Graphic* graphicOf(GameObject* object) { return object ? object->GetComponent<Graphic>() : nullptr; }

}  // namespace

// Positions and slides are fractions of this width, so they follow the screen's shape: 540 pixels
// at a factor of 0.5 give 1080 units. A factor of zero or less would spoil the division, so 1080
// is used then.
float HomePage::ScreenWidthInCanvasUnits() {
    const int width = Screen::width(), height = Screen::height();
    const float factor = Canvas::ComputeScaleFactor(width, height);
    return factor > 0.0f ? float(width) / factor : 1080.0f;
}

void HomePage::Show() {
    if (UIManager* ui = UIManager::Instance()) ui->GameNumHide();
    prepare();
    showProgressKeeping();
    AbstractMenuPage::Show();
    EventLogManager::Instance().LogHomePageShow();
    if (GameManager* driver = GameManager::Instance()) driver->WaitToTap = true;
    if (UIManager* ui = UIManager::Instance()) ui->TrySignInPopUpShow();
}

void HomePage::prepare() {
    if (Text* text = level.get()) {
        if (ApplicationModel::IsAnimalStage()) {
            text->text.clear();
        } else {
            text->text = I18n::Instance().__("level") + " " + std::to_string(ApplicationModel::CurrentStage);
            if (LanguageHelper::GetLocaleCodeSystemLanguage() == "ru") {
                text->text = std::string(I18n::RussianFontTag) + text->text;
                text->fontSize = 65.0f;
            }
        }
        text->gameObject()->SetActive(true);
    }
    prepareZooButton();
    pulseTapHint();
    if (GameObject* badge = specialStage.get()) {
        const bool boss = ApplicationModel::IsBossStage();
        badge->SetActive(!ApplicationModel::IsNormalStage());
        // Child 0 marks a boss stage and child 1 the other special stages, so one of the two is on
        // whenever the badge is shown.
        if (GameObject* bossBadge = (badge ? badge->GetChildObject(0) : nullptr)) bossBadge->SetActive(boss);
        if (GameObject* animalBadge = (badge ? badge->GetChildObject(1) : nullptr)) animalBadge->SetActive(!boss);
    }
    // The buttons come back from the sides they slid out to.
    const float w = ScreenWidthInCanvasUnits();
    // With a width of 1080 the play button stands at 250, the zoo group at -250 and the skin
    // button at 540. Their tweens are killed first, since a slide from Hide that was still running
    // would drag them away again.
    if (GameObject* play = objectOf(playBtn)) {
        KillTweens(play);
        play->transform()->localPosition.x = w / 4.32f;
        if (GameObject* group = zooBtnGroup.get()) {
            KillTweens(group);
            group->transform()->localPosition = {-w / 4.32f, play->transform()->localPosition.y, 0.0f};
        }
    }
    if (GameObject* skins = objectOf(skinBtn)) {
        KillTweens(skins);
        skins->transform()->localPosition.x = w / 2.0f;
    }
}

// An empty text means that progress is kept, and showProgressKeeping hides the plate on it. The
// return after the switch covers a value outside the enum.
std::string HomePage::NotKeptText(platform::StoreKeeping keeping) {
    using platform::StoreKeeping;
    switch (keeping) {
        case StoreKeeping::Kept: return {};
        case StoreKeeping::Damaged: return menus::Translated("Progress will not be saved: the saved game is damaged");
        case StoreKeeping::Foreign:
            return menus::Translated("Progress will not be saved: the save file belongs to another program");
        case StoreKeeping::ReadOnly: return menus::Translated("Progress will not be saved: the game's folder is read-only");
        case StoreKeeping::InUse: return menus::Translated("Progress will not be saved: the game is already open");
        case StoreKeeping::Full: return menus::Translated("Progress will not be saved: the storage is full");
        case StoreKeeping::WriteFailed: return menus::Translated("Progress will not be saved: saving failed");
        case StoreKeeping::Unavailable: return menus::Translated("Progress will not be saved: there is no place to save it");
    }
    return {};
}

void HomePage::showProgressKeeping() {
    // Stored before the early return, so a page without the warning plate does not make Update try
    // again each frame.
    shownKeeping_ = ApplicationModel::ProgressKeeping();
    GameObject* plate = notKept.get();
    Text* line = plate && plate->GetChildObject(0) ? plate->GetChildObject(0)->GetComponent<Text>() : nullptr;
    if (!line) return;
    line->text = NotKeptText(shownKeeping_);
    plate->SetActive(!line->text.empty());
}

// The keeping state can change while the page is open; comparing it with the one last shown saves
// rebuilding the text each frame.
void HomePage::Update() {
    if (IsShown() && ApplicationModel::ProgressKeeping() != shownKeeping_) showProgressKeeping();
}

ButtonScaleAni* HomePage::zooAttention() const {
    GameObject* button = objectOf(zooButton);
    return button ? button->GetComponent<ButtonScaleAni>() : nullptr;
}

void HomePage::prepareZooButton() {
    ButtonScaleAni* attention = zooAttention();
    // The zoo is locked here, but the button still takes a click: OnZooButtonClick tests the same
    // condition and returns before it reads aimZooIndex.
    if (ApplicationModel::CurrentAnimalIndex <= 0) {
        if (GameObject* overlay = zooZheZhao.get()) overlay->SetActive(true);
        if (GameObject* hint = zooLockText.get()) hint->SetActive(false);
        if (attention) attention->Stop();
        return;
    }
    if (GameObject* overlay = zooZheZhao.get()) overlay->SetActive(false);
    if (GameObject* hint = zooLockText.get()) hint->SetActive(false);
    // A zoo with coins to collect comes first, then one to buy or upgrade, then a video bonus.
    struct Offer {
        int zoo;
        int badge;
    };
    const Offer offers[] = {
        {ApplicationModel::IsZooLstCanCollect(), 0},
        {ApplicationModel::IsZooLstCanBuy(), 1},
        {ApplicationModel::IsZooLstCanVideo(), 1},
    };
    for (const Offer& offer : offers) {
        // -1 means there is no such zoo, and the first hit wins: with collect -1, buy 2 and video
        // 0, the button aims at zoo 2 with badge 1.
        if (offer.zoo == -1) continue;
        aimZooIndex = offer.zoo;
        if (attention) attention->Init(offer.badge);
        return;
    }
    // With nothing on offer the click leads to the index one below CurrentZooIndex, so 3 gives 2,
    // and the button draws no attention.
    aimZooIndex = ApplicationModel::CurrentZooIndex - 1;
    if (attention) attention->Stop();
}

void HomePage::pulseTapHint() {
    GameObject* hint = tap.get();
    if (!hint) return;
    GameObject* image = (hint ? hint->GetChildObject(1) : nullptr);
    if (image) {
        KillTweens(image);
        image->transform()->localScale = glm::vec3(1.0f);
    }
    for (GameObject* part : {(hint ? hint->GetChildObject(0) : nullptr), image})
        if (Graphic* graphic = graphicOf(part)) {
            // Hide fades both parts to alpha 0; without the kill, a fade still running would undo
            // the white set here.
            KillTweens(part);
            graphic->color = glm::vec4(1.0f);
        }
    if (!image) return;
    ObjectRef<GameObject> pulsing(image);
    // A short shrink to 0.9 leads into an endless swing between 0.9 and 1.1; setting the scale
    // again on completion gives the swing an exact start.
    DOScale(image->transform(), 0.9f, 0.15f).OnComplete([pulsing] {
        if (GameObject* target = pulsing.get()) {
            target->transform()->localScale = glm::vec3(0.9f);
            DOScale(target->transform(), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
        }
    });
}

// The slides run to two thirds of the width, 720 of 1080, which is beyond the half width of 540.
// The base Hide, with the caller's callback, waits for the zoo group's slide, or follows at once
// when there is no such group.
void HomePage::Hide(OnHideAnimationEnd _hide) {
    if (Text* text = level.get()) text->gameObject()->SetActive(false);
    if (GameObject* hint = tap.get())
        for (int i = 0; i < 2; ++i)
            if (Graphic* graphic = graphicOf(hint ? hint->GetChildObject(i) : nullptr)) DOFade(graphic, 0.0f, 0.2f);
    const float w = ScreenWidthInCanvasUnits();
    if (GameObject* play = objectOf(playBtn)) DOLocalMoveX(play->transform(), w / 1.5f, 0.25f);
    if (GameObject* skins = objectOf(skinBtn); skins && skins->ActiveSelf())
        DOLocalMoveX(skins->transform(), w / 1.5f, 0.25f);
    GameObject* group = zooBtnGroup.get();
    if (!group) {
        AbstractMenuPage::Hide(std::move(_hide));
        return;
    }
    // The slide is the page's hide motion: no other page change is taken while it runs.
    inAnimation = true;
    ObjectRef<HomePage> self(this);
    // The page is held by a reference that can turn null, as it may be freed before the 0.25 s are
    // over.
    DOLocalMoveX(group->transform(), -w / 1.5f, 0.25f).OnComplete([self, _hide] {
        if (HomePage* page = self.get()) {
            page->inAnimation = false;
            page->AbstractMenuPage::Hide(_hide);
        }
    });
}

void HomePage::OnPlayButtonClick() {
    menus::PlayButtonClick();
    EventLogManager::Instance().LogHomePlayClick();
    if (GameManager* driver = GameManager::Instance()) {
        driver->WaitToTap = false;
        driver->GameStart();
    }
}

void HomePage::OnSettingButtonClick() {
    menus::PlayButtonClick();
    EventLogManager::Instance().LogHomeSettingClick();
    if (UIManager* ui = UIManager::Instance()) ui->SettingPopUpHomeShow();
}

void HomePage::OnSkinButtonClick() {
    menus::PlayButtonClick();
    if (GameManager* driver = GameManager::Instance()) driver->WaitToTap = false;
    if (UIManager* ui = UIManager::Instance()) ui->ChangePage(MenuPages::SkinPage, "unknow");
}

void HomePage::OnZooButtonClick() {
    menus::PlayButtonClick();
    if (ApplicationModel::CurrentAnimalIndex <= 0) {
        GameObject* hint = zooLockText.get();
        GameObject* overlay = zooZheZhao.get();
        if (!hint || !overlay) return;
        GameObject* label = (hint ? hint->GetChildObject(0) : nullptr);
        // A second click restarts the hint: without the kills, the fade and switch-off of the
        // earlier run would cut the new one short.
        KillTweens(hint);
        if (label) KillTweens(label);
        if (Graphic* graphic = graphicOf(label)) graphic->color = glm::vec4(1.0f);
        const float overlayY = overlay->transform()->localPosition.y;
        hint->transform()->localPosition.y = overlayY + 20.0f;
        hint->SetActive(true);
        ObjectRef<GameObject> floating(hint);
        ObjectRef<GameObject> labelRef(label);
        // The hint rises from 20 to 250 units above the overlay in 0.6 s, stays for 1.2 s and
        // fades for 0.6 s, 2.4 s in all. Without a label graphic there is nothing to fade, so it
        // goes off as soon as it has risen.
        DOLocalMoveY(hint->transform(), overlayY + 250.0f, 0.6f).OnComplete([floating, labelRef] {
            Graphic* graphic = graphicOf(labelRef.get());
            if (!graphic) {
                if (GameObject* h = floating.get()) h->SetActive(false);
                return;
            }
            DOFade(graphic, 0.0f, 0.6f).SetDelay(1.2f).OnComplete([floating] {
                if (GameObject* h = floating.get()) h->SetActive(false);
            });
        });
        return;
    }
    EventLogManager::Instance().LogHomeZooClick();
    if (GameModel* model = GameModel::Instance()) model->InitType = "home";
    menus::LeaveForZoo(aimZooIndex, "home");
}
