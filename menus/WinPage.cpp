/*
 * Runs the page after a won stage, from choosing its type to leaving it. Show picks a panel from
 * the progress counters, builds it, logs the result and only then moves progress on. Payout
 * buttons go through flyCoin, which locks the page with flyBlock, has the coins credited and runs
 * the follow-up a frame later. On the boss panel, lottery loops through roll, prize and next offer
 * until nextStage is called. Callbacks that can outlive the page hold an ObjectRef and check it
 * before touching the page.
 */
#include "menus/WinPage.hpp"

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/GameVideoButtonShowAnimation.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/LotteryController.hpp"
#include "menus/PageActions.hpp"
#include "menus/UIManager.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"

using namespace platform;

namespace {

// The lists are filled from scene data and may be shorter than expected, so a missing entry comes
// back as null, just like an empty reference. Callers have to accept null.
GameObject* at(const std::vector<ObjectRef<GameObject>>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void hideAll(const std::vector<ObjectRef<GameObject>>& list) {
    for (const ObjectRef<GameObject>& element : list)
        if (GameObject* object = element.get()) {
            // Zero scale is the starting point of the pop-in tweens that follow; an element left
            // at full size would have nothing to grow from.
            object->transform()->localScale = glm::vec3(0.0f);
            object->SetActive(false);
        }
}

void setActive(const ObjectRef<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

Image* imageOf(GameObject* object) { return object ? object->GetComponent<Image>() : nullptr; }
Text* textOf(GameObject* object) { return object ? object->GetComponent<Text>() : nullptr; }
// Null passes straight through these three helpers, so a chain such as textOf(child(child(button,
// 1), 0)) ends in null when an outer object is absent, with no test at each step.
GameObject* child(GameObject* object, int index) { return object ? object->GetChildObject(index) : nullptr; }

void setColour(Graphic* graphic, glm::vec4 colour) {
    if (graphic) graphic->color = colour;
}

// The graphics a boss button fades at a roll, with the colour each rests in: a single button's
// image and label; a composite's video image, icon and label, and its no-thanks label in grey.
std::vector<std::pair<Graphic*, glm::vec4>> fadingParts(GameObject* button, bool composite, glm::vec4 grey) {
    if (!composite) return {{imageOf(button), glm::vec4(1.0f)}, {textOf(child(button, 0)), glm::vec4(1.0f)}};
    GameObject* video = child(button, 0);
    return {{imageOf(video), glm::vec4(1.0f)},
            {imageOf(child(video, 0)), glm::vec4(1.0f)},
            {textOf(child(video, 1)), glm::vec4(1.0f)},
            {textOf(child(child(button, 1), 0)), grey}};
}

// Fades an active boss button out over 0.2 s, then hides it in its resting colours.
void fadeOut(GameObject* button, bool composite, glm::vec4 grey) {
    if (!button || !button->ActiveSelf()) return;
    // Ends what still runs on the button before the fade starts, such as the endless pulse of the
    // free spin.
    KillTweens(button);
    // The first part's fade ends the button: it hides and takes its resting colours again.
    bool first = true;
    for (const auto& [graphic, colour] : fadingParts(button, composite, grey)) {
        // A missing graphic does not count as the first part, so the completion callback lands on
        // the first graphic that really exists.
        if (!graphic) continue;
        Tween fade = DOFade(graphic, 0.0f, 0.2f);
        if (!first) continue;
        first = false;
        fade.OnComplete([ref = ObjectRef<GameObject>(button), composite, grey] {
            GameObject* live = ref.get();
            if (!live) return;
            live->SetActive(false);
            // Without this the button would stay at alpha 0. showBossWheel reactivates the free
            // spin without setting its colours, so it relies on them being restored here.
            for (const auto& [part, resting] : fadingParts(live, composite, grey)) setColour(part, resting);
        });
    }
    // No graphic was found, so no fade will ever complete; the button is hidden at once instead.
    if (first) button->SetActive(false);
}

}  // namespace

void WinPage::Show() {
    progress::EventBatch stageWon;  // the percent, the animal and the next stage are kept together
    // nextStage leaves the lock on when the page goes, so each showing has to release it or the
    // payout buttons would stay dead.
    flyBlock = false;
    if (UIManager* ui = UIManager::Instance()) ui->GameNumFinishShow();
    setActive(normalStage, false);
    setActive(animalStage, false);
    setActive(bossStage, false);
    // The counters are still those of the stage just won: NextLevel runs last.
    if (ApplicationModel::IsNormalStage() && ApplicationModel::CurrentStage % 5 == 3 &&
        KLOVADManager::Instance().IsRewardReady("reward", "default")) {
        // Reached on normal stages whose number leaves 3 when divided by 5, such as 3, 8 or 13,
        // and only with a reward video ready. Otherwise the same stage falls through to the plain
        // normal type.
        typeName_ = "reward";
        showNormal(true);
    } else if (ApplicationModel::IsAnimalStage()) {
        typeName_ = "toy";
        showAnimal();
    } else if (ApplicationModel::IsBossStage()) {
        typeName_ = "boss";
        showBoss();
    } else {
        typeName_ = "normal";
        showNormal(false);
    }
    GameManager* driver = GameManager::Instance();
    EventLogManager::Instance().LogGameFinish(true, typeName_, driver ? driver->PlayerBallNum() : 0);
    // This comes after showAnimal, which reads the current animal for its picture. Moving on
    // earlier would show the wrong animal.
    if (ApplicationModel::IsAnimalStage()) {
        ApplicationModel::CouldShowRate = true;
        ApplicationModel::GetNextAnimalId();
    }
    AbstractMenuPage::Show();
    ApplicationModel::NextLevel();
}

void WinPage::showNormal(bool withVideo) {
    setActive(normalStage, true);
    GameObject* next = at(nomalBtnLst, 0);
    GameObject* video = at(nomalBtnLst, 1);
    // Only one of the two button groups belongs to this type. The other is switched off here,
    // since an earlier showing may have left it active.
    if (GameObject* unused = withVideo ? next : video) unused->SetActive(false);
    addCoinNum = 150;

    const int index = ApplicationModel::CurrentAnimalIndex;
    // Read before the win is added, so p0 and p1 give the completion display its start and end.
    // When the index lies past the end of WinAnimalPercentLst nothing is added and both are equal.
    const int p0 = ApplicationModel::CurrentAnimalPercent;
    if (index < int(ApplicationModel::WinAnimalPercentLst.size()))
        ApplicationModel::AddAniamlPercent(ApplicationModel::WinAnimalPercentLst[size_t(index)]);
    const int p1 = ApplicationModel::CurrentAnimalPercent;

    hideAll(normalLst);
    GameObject* button = withVideo ? video : next;
    if (button) {
        button->transform()->localScale = glm::vec3(0.0f);
        button->SetActive(false);
    }
    menus::RevealBanner(at(normalLst, 0));
    if (FinishStagePercentController* track = finishStagePercent.get()) track->Init(ApplicationModel::CurrentStage);
    if (GameObject* track = at(normalLst, 1)) {
        track->SetActive(true);
        // Starts at 0.3 s and lasts 0.2 s, so the stage display begins its own Show about 0.5 s
        // in, once its element has full size.
        DOScale(track->transform(), 1.0f, 0.2f)
            .SetEase(Ease::OutBack)
            .SetDelay(0.3f)
            .OnComplete([display = finishStagePercent] {
                if (FinishStagePercentController* stage = display.get()) stage->Show();
            });
    }
    FinishAnimalPercentController* completion = finishAnimalPercent.get();
    const bool animalShown = completion && completion->Init(index, p0, p1, AnimalPercentDelay);
    // Every later delay hangs on this one. With the animal's completion on screen the coin line
    // comes at 2.4 s, the button at 2.6 s and the video reveal at 2.8 s; without it they come at
    // 1.5, 1.7 and 1.9 s.
    const float d = animalShown ? 2.4f : 1.5f;
    // The reward type shows what the video brings; the base payout stays 150 either way.
    if (Text* line = addCoin.get()) line->text = "+" + std::to_string(withVideo ? 4 * addCoinNum : addCoinNum);
    menus::PopIn(at(normalLst, 3), d);
    if (Text* label = normalBtnText.get())
        label->text = I18n::Instance().__("font", p1 >= 100 ? "rescue" : "continue", {});
    if (button) menus::PopIn(button, d + 0.2f);
    if (withVideo)
        if (GameVideoButtonShowAnimation* reveal = videoBtnAnimation.get())
            reveal->Show(normalVideoBtn.get(), d + 0.4f);
}

void WinPage::showAnimal() {
    setActive(animalStage, true);
    if (Image* picture = animalImage.get()) {
        picture->sprite = ApplicationModel::GetPhotoById(ApplicationModel::GetCurrentAnimalId(), false);
        picture->SetNativeSize();
    }
    hideAll(animalLst);
    menus::RevealBanner(at(animalLst, 0));
    const float delays[] = {0.3f, 0.4f, 0.6f};
    // Entry 0 is the banner, revealed above, so entry i takes delays[i - 1]: the picture at 0.3 s,
    // the zoo button at 0.4 s, the next button at 0.6 s.
    for (size_t i = 1; i < 4; ++i) menus::PopIn(at(animalLst, i), delays[i - 1]);
    EventLogManager::Instance().LogAnimalUnlock();
}

void WinPage::showBoss() {
    setActive(bg, false);
    setActive(bossStage, true);
    // Makes the free roll available again; OnSpinButtonClck accepts a press only while this is 0.
    spinCount = 0;
    for (const ObjectRef<GameObject>& button : bossBtnLst) setActive(button, false);
    hideAll(bossLst);
    GameObject* bar = bg.get();
    // The wheel normally waits for the bar's sweep to complete. With no bar there is no such
    // callback, so the wheel is shown directly.
    if (!bar) {
        showBossWheel();
        return;
    }
    KillTweens(bar);
    bar->transform()->localScale.x = 0.0f;
    bar->SetActive(true);
    DOScaleX(bar->transform(), 1.0f, 0.3f).OnComplete([self = ObjectRef<WinPage>(this)] {
        if (WinPage* page = self.get()) page->showBossWheel();
    });
}

void WinPage::showBossWheel() {
    if (LotteryController* wheel = at(bossLst, 0) ? at(bossLst, 0)->GetComponent<LotteryController>() : nullptr)
        wheel->Show();
    menus::PopIn(at(bossLst, 1), 0.0f, 0.3f);
    // The free spin pops in and then keeps pulsing until the first roll fades it.
    if (GameObject* spin = at(bossLst, 2)) {
        KillTweens(spin);
        spin->SetActive(true);
        spin->transform()->localScale = glm::vec3(0.0f);
        // Grows to 0.9 by 0.8 s, then swings between 0.9 and 1.1, 0.4 s each way, with no end of
        // its own.
        DOScale(spin->transform(), 0.9f, 0.5f)
            .SetEase(Ease::OutBack)
            .SetDelay(0.3f)
            .OnComplete([spinRef = ObjectRef<GameObject>(spin)] {
                GameObject* live = spinRef.get();
                if (!live) return;
                live->transform()->localScale = glm::vec3(0.9f);
                DOScale(live->transform(), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
            });
    }
}

void WinPage::OnNextButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    // The bare this is used only after flyCoin's callback has found the page alive, and from a
    // sequence the page itself runs.
    flyCoin(addCoinNum, "basic", [this] { nextStage(); });
}

void WinPage::OnGameRewardButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    // One video at a time: a second press while it plays does nothing.
    flyBlock = true;
    ObjectRef<WinPage> self(this);
    EventLogManager::Instance().GameVideoButtonClick("reward", {EventParam::Stage}, [self](bool completed) {
        WinPage* page = self.get();
        if (!page) return;
        if (GameVideoButtonShowAnimation* reveal = page->videoBtnAnimation.get())
            reveal->Stop(page->normalVideoBtn.get());
        // With the base of 150, a completed video pays 4 * 150 = 600 and an unfinished one still
        // pays 150. flyBlock is not released in between, so no other payout can start.
        if (completed)
            page->flyCoin(4 * page->addCoinNum, "reward", [page] { page->nextStage(); });
        else
            page->flyCoin(page->addCoinNum, "basic", [page] { page->nextStage(); });
    });
}

void WinPage::OnNoThanksButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    flyCoin(addCoinNum, "basic", [this] { nextStage(); });
}

void WinPage::OnZooButtonClick() {
    menus::PlayButtonClick();
    if (GameModel* model = GameModel::Instance()) model->InitType = "win";
    menus::LeaveForZoo(ApplicationModel::CurrentAnimalIndex - 1, "win");
}

void WinPage::OnSkipNextButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    // Pays nothing itself: boss prizes were already credited in lottery. nextStage sets the lock,
    // so a second press is ignored.
    nextStage();
}

void WinPage::OnSpinButtonClck() {
    if (flyBlock || spinCount != 0) return;
    menus::PlayButtonClick();
    // Counted before the roll, because the callback in lottery reads spinCount to decide on
    // another offer.
    spinCount += 1;
    lottery();
}

void WinPage::OnSpinVideoButtonClck() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    flyBlock = true;  // the video is open
    ObjectRef<WinPage> self(this);
    EventLogManager::Instance().GameVideoButtonClick("game_finish_spin", {}, [self](bool completed) {
        WinPage* page = self.get();
        if (!page) return;
        if (!completed) {
            page->nextStage();
            return;
        }
        page->spinCount += 1;
        // Has to come before lottery, while the wheel's current sector is still the one won last.
        if (LotteryController* wheel = page->lotteryController.get()) wheel->MarkCurrent();
        page->lottery();
    });
}

void WinPage::OnSpinNoThanksButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    nextStage();
}

void WinPage::flyCoin(int coins, const char* kind, std::function<void()> then) {
    // Stays set after the credit. The follow-up must release it, as offerNext does, or leave the
    // page, as nextStage does.
    flyBlock = true;
    // The report goes out with the credit, so a run stopped mid-flight reports nothing it did not
    // pay. What follows waits for the next frame: the coins are stored on their own, before the
    // next stage's preparation writes, so a kill between the two keeps a state the game has held.
    auto credited = [coins, kind, self = ObjectRef<WinPage>(this), then = std::move(then)] {
        // Logged before the page is checked, so credited coins are reported even if the page is
        // gone. The callback keeps kind as a bare pointer, so callers must pass a string that
        // outlives the flight, such as a literal.
        EventLogManager::Instance().LogGameCoinEvent(true, coins, kind, "");
        if (WinPage* page = self.get())
            if (then) page->StartSequence(After(0.0f, then));
    };
    if (UIManager* ui = UIManager::Instance()) {
        ui->FlyCoin(coins, std::move(credited));
        return;
    }
    // With no UIManager there is no flight: the coins are added directly and the same callback
    // runs at once, so the report and the follow-up stay the same.
    ApplicationModel::AddCoin(coins);
    credited();
}

void WinPage::lottery() {
    for (size_t i = 0; i < bossBtnLst.size(); ++i) {
        if (i == 2)
            if (GameVideoButtonShowAnimation* reveal = videoBtnAnimation.get()) reveal->Stop(bossVideoBtn.get());
        fadeOut(bossBtnLst[i].get(), i == 2, defaultColor);
    }
    // Matters on the free roll only. On later rolls this button is already inactive and fadeOut
    // returns at once.
    fadeOut(at(bossLst, 2), false, defaultColor);
    flyBlock = true;
    LotteryController* wheel = lotteryController.get();
    if (!wheel) {
        // With no wheel there is nothing to roll, so the next button appears and the lock is
        // released, leaving the player a way out.
        showBossButton(1);
        flyBlock = false;
        return;
    }
    ObjectRef<WinPage> self(this);
    wheel->Roll([self] {
        WinPage* page = self.get();
        LotteryController* settled = page ? page->lotteryController.get() : nullptr;
        if (!settled) return;
        // After the prize the page stays: the next offer shows (another spin, or the way on).
        auto offerNext = [page] {
            page->flyBlock = false;
            // spinCount already includes the roll just finished. After rolls 1 and 2 another video
            // may be offered; after roll 3 the test fails, so one win gives three rolls at most.
            // With no video ready the next button shows earlier.
            const bool another =
                page->spinCount <= 2 && KLOVADManager::Instance().IsRewardReady("game_finish_spin", "default");
            page->showBossButton(another ? 2 : 1);
            if (another)
                if (GameVideoButtonShowAnimation* reveal = page->videoBtnAnimation.get())
                    reveal->Show(page->bossVideoBtn.get(), 0.0f);
        };
        const int coins = settled->GetRollCoin();
        if (coins != 0) {
            // offerNext is handed on as the follow-up, so the next button or offer appears only
            // after the coins are credited.
            page->flyCoin(coins, "spin", offerNext);
            return;
        }
        // A roll of 0 coins stands for the other kind of prize. Nothing flies, so the offer
        // follows immediately.
        settled->AddRanSkin();
        offerNext();
    });
}

void WinPage::showBossButton(size_t index) {
    // Clearing all of them first means at most one boss button shows. An index outside the list,
    // or an empty entry, leaves none.
    for (const ObjectRef<GameObject>& button : bossBtnLst) setActive(button, false);
    GameObject* button = at(bossBtnLst, index);
    if (!button) return;
    KillTweens(button);
    button->SetActive(true);
    const bool composite = index == 2;
    for (const auto& [graphic, colour] : fadingParts(button, composite, defaultColor)) setColour(graphic, colour);
    // The reveal brings the no-thanks button back.
    if (composite)
        if (GameObject* noThanks = child(button, 1)) noThanks->SetActive(false);
}

void WinPage::nextStage() {
    flyBlock = true;
    // No callback is passed, so leaving does not wait for the hide clip; the page change hangs on
    // GameInit alone.
    AbstractMenuPage::Hide(nullptr);
    if (UIManager* ui = UIManager::Instance()) ui->GameNumHide();
    // The callback captures nothing and looks UIManager up again when it runs, so it does not
    // depend on this page still existing.
    if (GameManager* driver = GameManager::Instance()) driver->GameInit([] {
        if (UIManager* ui = UIManager::Instance()) ui->ChangePage(MenuPages::HomePage, "unknow");
    });
}
