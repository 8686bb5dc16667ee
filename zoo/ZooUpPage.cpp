/*
 * Draws the upgrade panel from the current enclosure's stored levels and turns taps on its two
 * buttons into upgrades. Opening fetches the enclosure from ZooManager and redraws both buttons.
 * An accepted upgrade then goes through flyStars, whose landing callback shows the rise on the
 * enclosure and redraws the button. isLevelUping is raised by flyStars and lowered at the end of
 * that callback; in between, upgrades and the back button are refused. The zoo button has to be
 * drawn before the animal button, which reads isZooBtnBreathing to decide whether to breathe.
 */
#include "zoo/ZooUpPage.hpp"

#include <string>
#include <utility>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "services/SoundManager.hpp"
#include "zoo/FlyStarAnimation.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

using namespace platform;

// (Named: the unity build puts this file beside others with helpers of the same names.)
namespace up_page {

// The animal levels there are: the first animal comes with the build, four more follow.
constexpr int kAnimalTop = 5;

void playButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// The words of `key` in the player's language, font-tagged as the page's texts are.
std::string localised(const std::string& key) { return I18n::Instance().__("ru", key, {}); }

// Like the two setters below, ignores a reference that is not set, so a scene without one of the
// parts still gets the rest drawn.
void setText(const ObjectRef<Text>& text, const std::string& words) {
    if (Text* t = text.get()) t->text = words;
}

void setFill(const ObjectRef<Image>& image, float amount) {
    if (Image* i = image.get()) i->fillAmount = amount;
}

void setShown(const ObjectRef<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// The zoo table's row of `zooIndex`, or null beyond the table.
const ZooLvData* zooData(int zooIndex) {
    // The returned pointer points into this shared table, so use it at once and do not keep it
    // across a change of the table.
    const std::vector<ZooLvData>& table = ApplicationModel::ZooLvDataLst;
    if (zooIndex < 0 || zooIndex >= int(table.size())) return nullptr;
    return &table[size_t(zooIndex)];
}

// Entry `part` (0 price, 1 stars) of the zoo's level L step; 0 when the table has none.
int zooStep(int zooIndex, int level, int part) {
    // Row L describes the rise from level L to L + 1: at level 2, zooLv[2] holds what reaching
    // level 3 costs and earns. Callers therefore pass the level before the upgrade.
    const ZooLvData* data = zooData(zooIndex);
    if (!data || level < 0 || level >= int(data->zooLv.size())) return 0;
    const std::vector<int>& step = data->zooLv[size_t(level)];
    return part < int(step.size()) ? step[size_t(part)] : 0;
}

// Indexed like zooStep by the level the animal rises from: animalLv[1] is the reward for going
// from 1 to 2. Outside the table the reward is 0.
int animalStars(int zooIndex, int animalLevel) {
    const ZooLvData* data = zooData(zooIndex);
    if (!data || animalLevel < 0 || animalLevel >= int(data->animalLv.size())) return 0;
    return data->animalLv[size_t(animalLevel)];
}

// A button's look: its picture, and whether it takes taps.
void setButton(Button* button, const std::shared_ptr<Sprite>& picture, bool interactable) {
    // The picture goes to the Image on the button's own object; without one only the tap state
    // changes.
    if (!button) return;
    button->interactable = interactable;
    if (Image* image = button->gameObject()->GetComponent<Image>()) image->sprite = picture;
}

// Stops a button's motion and puts it back at rest.
void stillButton(Button* button) {
    // A breathing button can be stopped at any scale between 0.97 and 1, so the scale is written
    // back after the kill.
    if (!button) return;
    KillTweens(button->gameObject());
    button->transform()->localScale = glm::vec3(1.0f);
}

}  // namespace up_page


// For example, LevelText(3, 5) gives "LV 3/5".
std::string ZooUpPage::LevelText(int level, int top) { return "LV " + std::to_string(level) + "/" + std::to_string(top); }

// ---- Opening and closing ----------------------------------------------------------------------

void ZooUpPage::Show() {
    up_page::setShown(bg, true);
    // Stays hidden until the slide in has ended; the slide's completion shows it.
    up_page::setShown(bgBtn, false);
    AbstractMenuPage::Show();
    showUpSelectAnimation();
}

void ZooUpPage::Hide(OnHideAnimationEnd _hide) {
    up_page::setShown(bgBtn, false);
    // The page may be freed during the slide. The callback then still runs `_hide`, so whoever
    // waits for the page to be gone is not left waiting.
    ObjectRef<ZooUpPage> self(this);
    hideUpSelectAnimation([self, _hide = std::move(_hide)] {
        ZooUpPage* page = self.get();
        if (!page) {
            if (_hide) _hide();
            return;
        }
        page->inAnimation = false;
        page->AbstractMenuPage::Hide(_hide);
        up_page::setShown(page->bg, false);
    });
}

void ZooUpPage::showUpSelectAnimation() {
    // Comes first because it sets currentZoo, which is used below, and because the buttons are to
    // be current before the panel comes into view.
    initBtnStatus();
    GameObject* panel = selectUp.get();
    if (!panel) return;
    // A slide still running is finished and the anchor reset before panelInY_ is measured;
    // otherwise a position halfway through the slide would be taken for the resting place.
    CompleteTweens(panel);
    RectTransform* rect = panel->GetComponent<RectTransform>();
    if (rect) rect->SetAnchoredPosition({0.0f, 0.0f});
    panelInY_ = panel->transform()->localPosition.y;
    if (Zoo* zoo = currentZoo.get()) zoo->CloseUpDateAndGuaji();
    const float height = rect ? rect->GetRect().height : 0.0f;
    // With a resting y of -300 and a height of 600, the panel starts at -900 and rises to -300.
    // Without a RectTransform the height is 0 and the panel stays in place, but the completion
    // still runs.
    panel->transform()->localPosition.y = panelInY_ - height;
    DOLocalMoveY(panel->transform(), panelInY_, 0.4f).OnComplete([self = ObjectRef<ZooUpPage>(this)] {
        if (ZooUpPage* page = self.get()) up_page::setShown(page->bgBtn, true);
    });
}

void ZooUpPage::hideUpSelectAnimation(std::function<void()> callback) {
    // Where this page's build first gets its idle display, and every marker its new state.
    if (ZooManager* manager = ZooManager::Instance()) manager->RefreshAllFlyButton();
    GameObject* panel = selectUp.get();
    // With no panel there is nothing to wait for, so the callback runs at once and inAnimation is
    // not raised.
    if (!panel) {
        if (callback) callback();
        return;
    }
    RectTransform* rect = panel->GetComponent<RectTransform>();
    const float height = rect ? rect->GetRect().height : 0.0f;
    // A close during the slide in: the panel leaves from where it was to be, without its
    // background element coming back on the way.
    CompleteTweens(panel, true);
    up_page::setShown(bgBtn, false);
    // The page cannot change again until the panel is out.
    inAnimation = true;
    // The slide in reversed, from the resting y stored by the last opening: in the example of -300
    // and 600, down to -900. The callback from Hide lowers inAnimation again.
    DOLocalMoveY(panel->transform(), panelInY_ - height, 0.35f).OnComplete(std::move(callback));
}

// ---- The buttons' states ---------------------------------------------------------------------

void ZooUpPage::initBtnStatus() {
    // Without a ZooManager the page keeps the enclosure it had.
    if (ZooManager* manager = ZooManager::Instance()) currentZoo = manager->GetCurrentZoo();
    initZooBtn();
    initAnimalBtn();
    intCurrentAniaml();
}

void ZooUpPage::initZooBtn() {
    Zoo* zoo = currentZoo.get();
    if (!zoo) return;
    const int index = zoo->ZooIndex();
    const int level = zoo->ZooLevel();
    // The second argument picks the ladder: 0 for the zoo's levels here, 1 for the animal's in
    // OnAnimalLevelUpClick.
    const int top = ApplicationModel::GetMaxLevel(index, 0);

    up_page::setShown(zooHint, false);
    if (GameObject* star = upStarTrans.get()) {
        KillTweens(star);
        star->transform()->localScale = glm::vec3(1.0f);
    }
    // The first build of the game: the hand points at this button and the page cannot be left.
    isfirstIn = level == 0 && index == 0 && top > 0;
    if (isfirstIn)
        ShowTapHand();
    else
        HideTapHand();

    up_page::setShown(zooFinish, level == top);
    up_page::setShown(zooProgress, level != top);
    // At the top there is no next step, so the star and price texts keep their old words.
    if (level != top) {
        up_page::setText(zooStarText, "+" + std::to_string(up_page::zooStep(index, level, 1)));
        up_page::setText(zooPriceText, std::to_string(up_page::zooStep(index, level, 0)));
    }
    if (level > 0) {
        up_page::setText(zooLevelText, LevelText(level, top));
        // The casts keep the fraction: level 3 of 10 fills 0.3, where integer division would give
        // 0. The test on `top` avoids dividing by zero.
        up_page::setFill(zooProgressFill, top > 0 ? float(level) / float(top) : 1.0f);
        up_page::setText(zooTitleText, up_page::localised("upgrade"));
    } else {
        up_page::setText(zooLevelText, up_page::localised("new zoo"));
        up_page::setFill(zooProgressFill, 0.0f);
        up_page::setText(zooTitleText, up_page::localised("build"));
    }

    Button* button = zooUpBtnTrans.get();
    // Ends any breathing from the previous state first; only the affordable branch below starts it
    // again.
    up_page::stillButton(button);
    if (level == top) {
        up_page::setButton(button, finishImage, false);
        isZooBtnBreathing = false;
    } else if (zoo->IsCoinCanBuy()) {
        up_page::setButton(button, zooRightImage, true);
        isZooBtnBreathing = true;
        if (button) breatheButton(button->gameObject());
    } else {
        // Still tappable: the tap offers the way to more coins.
        up_page::setButton(button, zooGrayImage, true);
        isZooBtnBreathing = false;
    }
}

bool ZooUpPage::FreshZooButton() {
    Zoo* zoo = currentZoo.get();
    // Read before the redraw, and false when there is no current enclosure.
    const bool affordable = zoo && zoo->IsCoinCanBuy();
    initZooBtn();
    return affordable;
}

// The levels run from 0 to 5. At 0 the button is dead with the not-yet marker, at 1 it is free,
// from 2 to 4 it needs a video, and at 5 it is finished. Each redraw sets every marker again, so
// nothing carries over from the enclosure shown before.
void ZooUpPage::initAnimalBtn() {
    Zoo* zoo = currentZoo.get();
    if (!zoo) return;
    const int index = zoo->ZooIndex();
    const int level = zoo->AnimalLevel();

    // The hint is a Text, so its object is wrapped for setShown; an unset hint becomes an empty
    // reference, which setShown skips.
    up_page::setShown(ObjectRef<GameObject>(animalHint ? animalHint->gameObject() : nullptr), false);
    up_page::setShown(animalFinish, level > up_page::kAnimalTop - 1);
    up_page::setShown(animalNotYet, level == 0);
    up_page::setShown(animalFree, level == 1);
    up_page::setShown(animalVideoIcon, level != 1);
    if (level <= up_page::kAnimalTop - 1) up_page::setText(animalStarText, "+" + std::to_string(up_page::animalStars(index, level)));
    up_page::setShown(animalProgress, level < up_page::kAnimalTop);
    if (level > 0) {
        up_page::setText(animalLevelText, LevelText(level, up_page::kAnimalTop));
        // Level 2 of 5 fills 0.4.
        up_page::setFill(animalProgressFill, float(level) / float(up_page::kAnimalTop));
    } else {
        up_page::setText(animalLevelText, up_page::localised("new animal"));
        up_page::setFill(animalProgressFill, 0.0f);
    }

    Button* button = animalUpBtnTrans.get();
    up_page::stillButton(button);
    // Worked out anew on each redraw and raised only in the last branch. OnAnimalLevelUpClick
    // reads this flag, so a tap goes by the readiness found at the last redraw.
    videoNotReady = false;
    if (level > up_page::kAnimalTop - 1) {
        up_page::setButton(button, finishImage, false);
    } else if (level == 0) {
        // The first animal comes with the build.
        up_page::setButton(button, animalGrayImage, false);
    } else if (level == 1) {
        up_page::setButton(button, animalFreeImage, true);
        // The animal button starts to breathe only if the zoo button is not breathing at this
        // moment.
        if (!isZooBtnBreathing && button) breatheButton(button->gameObject());
    } else if (KLOVADManager::Instance().IsRewardReady(std::to_string(index) + "_upgrade", "default")) {
        up_page::setButton(button, animalRightImage, true);
        if (!isZooBtnBreathing && button) breatheButton(button->gameObject());
    } else {
        // Still tappable: the tap says why nothing happens.
        up_page::setButton(button, animalGrayImage, true);
        videoNotReady = true;
    }
}

void ZooUpPage::intCurrentAniaml() {
    Zoo* zoo = currentZoo.get();
    if (!zoo) return;
    const int index = zoo->ZooIndex();
    if (Image* icon = currentAnimalIcon.get()) {
        ZooManager* manager = ZooManager::Instance();
        icon->sprite = manager ? manager->GetZooUpAnimalByZooIndex(index) : nullptr;
        // Has to follow the sprite, since the native size is taken from the picture now set.
        icon->SetNativeSize();
    }
    up_page::setText(AniamlNameText, up_page::localised(ApplicationModel::GetAnimalNameByIndex(index)));
}

void ZooUpPage::breatheButton(GameObject* button) {
    if (!button) return;
    // Redraws call this repeatedly; without the kill, a second scale tween would run against the
    // first.
    KillTweens(button);
    button->transform()->localScale = glm::vec3(1.0f);
    // One quick shrink to 0.97 in 0.15 s, then an endless swing between 0.97 and 1 at 0.33 s each
    // way. The loop has no end of its own, so stillButton or another KillTweens has to stop it.
    DOScale(button->transform(), 0.97f, 0.15f).OnComplete([ref = ObjectRef<GameObject>(button)] {
        GameObject* live = ref.get();
        if (!live) return;
        live->transform()->localScale = glm::vec3(0.97f);
        DOScale(live->transform(), 1.0f, 0.33f).SetLoops(-1, LoopType::Yoyo);
    });
}

// ---- Upgrades ----------------------------------------------------------------------------------

void ZooUpPage::flyStars(int stars, Button* button, GameObject* start, std::function<void()> then) {
    // Until the stars have landed and the rise shows, the page takes no other upgrade or back.
    isLevelUping = true;
    if (button) {
        // Stops the breathing where it stands. The redraw after the landing restores the scale and
        // decides anew whether the button takes taps.
        KillTweens(button->gameObject());
        button->interactable = false;
    }
    if (FlyStarAnimation* flight = flySatrAnimation.get()) {
        // `then` has been moved into the flight, and the return keeps the stars from being
        // credited again below.
        flight->FlyStar(stars, start, std::move(then));
        return;
    }
    // Nowhere to fly: the stars are credited all the same.
    ApplicationModel::AddStar(stars);
    // Runs inside the tap itself here, so isLevelUping is raised and lowered before the click
    // handler returns.
    if (then) then();
}

void ZooUpPage::OnZooLevelUpClick() {
    Zoo* zoo = currentZoo.get();
    // Refuses a second tap while stars are still flying, which would otherwise buy another level
    // before the first is shown.
    if (!zoo || isLevelUping) return;
    const int index = zoo->ZooIndex();
    const int level = zoo->ZooLevel();
    if (level >= ApplicationModel::GetMaxLevel(index, 0)) return;
    up_page::playButtonClick();
    // Nothing has been changed yet: the tap sounds, the popup for more coins opens and the level
    // stays.
    if (!zoo->IsCoinCanBuy()) {
        noEnoughMoney();
        return;
    }
    // Both values are read before the level is raised, as they belong to the step being bought:
    // from level 2 to 3 they come from row 2.
    const int stars = up_page::zooStep(index, level, 1);
    const int price = up_page::zooStep(index, level, 0);
    {
        // The coins and the level they bought are kept together: a kill leaves both or neither.
        progress::EventBatch bought;
        ApplicationModel::AddCoin(-price);
        zoo->SetZooLevel(level + 1);
    }
    EventLogManager::Instance().LogZooUpGradeClick(std::to_string(index));
    // The event names the level before the upgrade: zoo 4 going from 2 to 3 is logged as "4_2",
    // with the price as a positive number.
    EventLogManager::Instance().LogGameCoinEvent(false, price, std::to_string(index) + "_" + std::to_string(level), "");

    ObjectRef<ZooUpPage> self(this);
    ObjectRef<Zoo> zooRef(zoo);
    flyStars(stars, zooUpBtnTrans.get(), zooStarTrans.get(), [self, zooRef, index] {
        ZooUpPage* page = self.get();
        Zoo* built = zooRef.get();
        // The coins and the new level were stored at the tap; what follows shows them and, for a
        // build, stores its further effects.
        if (!page || !built) return;
        built->ZooLevelUp();
        // After the first build of the game this redraw finds level 1, so it also clears isfirstIn
        // and hides the tap hand.
        page->initZooBtn();
        // The level was raised at the tap, so reading 1 here means that this upgrade was the
        // build.
        if (built->ZooLevel() == 1) {
            // The build: the boat counts it, its idle time starts, the next zoo is the one to build
            // and the first animal moves in (free; it shows from the second on).
            ZooManager* manager = ZooManager::Instance();
            if (manager) manager->FreshChuanCollect();
            {
                // Groups the build's stored changes; the block ends before the animal is shown, so
                // the display works from the finished record.
                progress::EventBatch build;
                ApplicationModel::FreshGuajiTime(index);
                // From here on ZooUIManager::OnBackKey lets the collection page's back button
                // work.
                if (manager) manager->IsFirstIn = false;
                ApplicationModel::NextZooIndex();
                built->SetAnimalLevel(1);
            }
            built->AnimalLevelUp();
            // The animal is now at level 1, so its button changes from the dead not-yet state to
            // the free upgrade.
            page->initAnimalBtn();
        }
        // Lowered last, after both buttons show their new state.
        page->isLevelUping = false;
    });
}

void ZooUpPage::OnAnimalLevelUpClick() {
    Zoo* zoo = currentZoo.get();
    if (!zoo || isLevelUping) return;
    const int index = zoo->ZooIndex();
    const int level = zoo->AnimalLevel();
    // At 0 the zoo is not built: its first animal comes with the build.
    if (level <= 0 || level >= ApplicationModel::GetMaxLevel(index, 1)) return;
    up_page::playButtonClick();
    // No video was ready at the last redraw: the hint is shown and the level stays.
    if (videoNotReady) {
        videoNotReadyUp();
        return;
    }
    if (level == 1) {  // the first animal is free
        animalLevelUp(level);
        return;
    }
    ObjectRef<ZooUpPage> self(this);
    // Uses the same name that initAnimalBtn asks about, such as "3_upgrade" for zoo 3. The result
    // arrives later, and only a completed video with the page still alive raises the animal.
    EventLogManager::Instance().GameVideoButtonClick(std::to_string(index) + "_upgrade", {},
                                                     [self, level](bool completed) {
                                                         ZooUpPage* page = self.get();
                                                         if (completed && page) page->animalLevelUp(level);
                                                     });
}

void ZooUpPage::animalLevelUp(int animalLevel) {
    Zoo* zoo = currentZoo.get();
    // Checked again because a video's result comes long after the click handler's own check, and
    // another upgrade may be showing by then.
    if (!zoo || isLevelUping) return;
    ObjectRef<ZooUpPage> self(this);
    ObjectRef<Zoo> zooRef(zoo);
    const int stars = up_page::animalStars(zoo->ZooIndex(), animalLevel);
    flyStars(stars, animalUpBtnTrans.get(), animalStarTrans.get(), [self, zooRef, animalLevel] {
        ZooUpPage* page = self.get();
        Zoo* raised = zooRef.get();
        if (!page || !raised) return;
        // Unlike the zoo's level, the animal's is stored only when the stars have landed. After
        // the free rise from 1 this stores 2, and the redraw moves the button on to its video
        // state.
        raised->SetAnimalLevel(animalLevel + 1);
        raised->AnimalLevelUp();
        page->initAnimalBtn();
        page->isLevelUping = false;
    });
}

void ZooUpPage::videoNotReadyUp() {
    Text* hint = animalHint.get();
    Button* button = animalUpBtnTrans.get();
    if (!hint || !button) return;
    GameObject* object = hint->gameObject();
    // A repeated tap restarts the hint from the beginning instead of letting two movements fight
    // over it.
    KillTweens(object);
    // An earlier fade leaves the text at alpha 0, so it is made opaque again before it is shown.
    hint->color = glm::vec4(1.0f);
    object->SetActive(true);
    const float buttonY = button->transform()->localPosition.y;
    // With the button at y -100 the hint starts at -360 and rises to -295 in 0.6 s. It then stands
    // for 1.2 s, fades for 0.6 s and is switched off 2.4 s after the tap.
    object->transform()->localPosition = glm::vec3(object->transform()->localPosition.x, buttonY - 260.0f, 0.0f);
    DOLocalMoveY(object->transform(), buttonY - 195.0f, 0.6f).OnComplete([ref = ObjectRef<Text>(hint)] {
        Text* live = ref.get();
        if (!live) return;
        DOFade(live, 0.0f, 0.6f).SetDelay(1.2f).OnComplete([ref] {
            if (Text* faded = ref.get()) faded->gameObject()->SetActive(false);
        });
    });
}

void ZooUpPage::noEnoughMoney() {
    // Passes this page along so that the popup knows which page asked.
    if (ZooUIManager* ui = ZooUIManager::Instance()) ui->GetMoreMoneyShow(this);
}

void ZooUpPage::OnBackButtonClick() {
    // Refused without a sound. ZooUIManager::OnBackKey still counts the key as taken, so the
    // question whether to quit does not appear.
    if (isLevelUping || isfirstIn) return;
    up_page::playButtonClick();
    // The page does not hide itself here; it only asks ZooManager to bring the camera back.
    if (ZooManager* manager = ZooManager::Instance()) manager->ReturnZooCamera();
}

// ---- The tap hand ------------------------------------------------------------------------------

void ZooUpPage::ShowTapHand() {
    GameObject* hand = xiaoShou.get();
    if (!hand) return;
    // Each redraw during the first build comes through here again, so the pulse is restarted from
    // scale 1 rather than stacked on the running one.
    KillTweens(hand);
    hand->transform()->localScale = glm::vec3(1.0f);
    hand->SetActive(true);
    // Swings between 1 and 1.5, 0.4 s each way, until HideTapHand kills it.
    DOScale(hand->transform(), 1.5f, 0.4f).SetLoops(-1, LoopType::Yoyo);
}

void ZooUpPage::HideTapHand() {
    GameObject* hand = xiaoShou.get();
    if (!hand) return;
    KillTweens(hand);
    hand->SetActive(false);
}
