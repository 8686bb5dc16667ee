#pragma once
// The page after a won stage (MenuPages::WinPage), in one of four types: normal, reward (a video
// offer), animal (a newly rescued animal, with the way into the zoo) and boss (the lottery wheel).
// Showing it makes the win's changes to progress: the animal percent of a normal stage's win, the
// next animal after an animal stage, and the move to the next level, which comes last. Its
// payouts fly to the coin counter through UIManager::FlyCoin and are reported when they are
// credited; the page then leaves for the home page once the next model is ready, or, on the
// animal type, for the zoo. The boss type pays what its wheel rolls: one free roll, then up to
// two more, each for a watched video.
//
// Put the page on an object that stays active (the container a child of it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"

class FinishAnimalPercentController;
class FinishStagePercentController;

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class GameVideoButtonShowAnimation;
class LotteryController;

class WinPage : public AbstractMenuPage {
public:
    // Seconds before the animal's completion pops in and counts.
    static constexpr float AnimalPercentDelay = 1.5f;

    // ---- Scene data ---------------------------------------------------------------------------
    // The boss panel's backdrop bar, swept open before the wheel shows.
    platform::ObjectRef<platform::GameObject> bg;
    platform::ObjectRef<platform::GameObject> normalStage;  // the panel of the normal and reward types
    platform::ObjectRef<platform::GameObject> animalStage;
    platform::ObjectRef<platform::GameObject> bossStage;
    // The normal panel's elements in show order: [0] title banner (child 0 slides in), [1] the
    // way to the next boss, [2] the animal's completion (the objects of the two displays below),
    // [3] the coin line (`addCoin` beside a coin).
    std::vector<platform::ObjectRef<platform::GameObject>> normalLst;
    // [0] the next button (normal type), [1] the reward video group (reward type).
    std::vector<platform::ObjectRef<platform::GameObject>> nomalBtnLst;
    // The video group of the reward type: child 0 the video button, child 1 no thanks.
    platform::ObjectRef<platform::GameObject> normalVideoBtn;
    // The animal panel: [0] title banner (child 0 slides in), [1] the animal picture, [2] the zoo
    // button, [3] the next button.
    std::vector<platform::ObjectRef<platform::GameObject>> animalLst;
    // The boss panel: [0] the wheel (with its LotteryController), [1] the title, [2] the free
    // spin button (a single button: its image, its label as child 0), which keeps pulsing.
    std::vector<platform::ObjectRef<platform::GameObject>> bossLst;
    // The boss buttons: [1] the next button (a single button), [2] the spin-video group
    // (`bossVideoBtn`); [0] is never shown and may stay empty.
    std::vector<platform::ObjectRef<platform::GameObject>> bossBtnLst;
    // The spin-video group: child 0 the video button (its image, a video icon as child 0, its
    // label as child 1), child 1 the no-thanks button (its label as child 0, in defaultColor).
    platform::ObjectRef<platform::GameObject> bossVideoBtn;
    platform::ObjectRef<LotteryController> lotteryController;  // the wheel of bossLst[0]
    platform::ObjectRef<platform::Text> addCoin;               // the coin line's words
    platform::ObjectRef<GameVideoButtonShowAnimation> videoBtnAnimation;
    platform::ObjectRef<platform::Image> animalImage;
    platform::ObjectRef<platform::Text> normalBtnText;  // label of the next / video button
    platform::ObjectRef<FinishStagePercentController> finishStagePercent;    // the way to the next boss
    platform::ObjectRef<FinishAnimalPercentController> finishAnimalPercent;  // the animal's completion

    // ---- State --------------------------------------------------------------------------------
    int addCoinNum = 150;   // the base payout
    // True while coins fly, a video is open, the wheel rolls or the page is being left: every
    // payout button then does nothing (the zoo button is never blocked).
    bool flyBlock = false;
    int spinCount = 0;  // rolls done on this boss win
    // The no-thanks label's grey under the spin video (display value).
    glm::vec4 defaultColor{181.0f / 255.0f, 181.0f / 255.0f, 181.0f / 255.0f, 1.0f};

    // Builds the type of this win, logs "game_finish" (and "toy_unlock" on the animal type), on
    // an animal stage allows the rate question and moves on to the next animal, shows the page,
    // and last advances the progress to the next level (ApplicationModel::NextLevel).
    void Show() override;

    // Flies the base 150 coins, then leaves.
    void OnNextButtonClick();
    // The "reward" video (with the stage): watched, 600 coins fly, else the base 150; the reveal
    // stops and the page leaves once they have landed.
    void OnGameRewardButtonClick();
    // Flies the base 150 coins, then leaves.
    void OnNoThanksButtonClick();
    // Never blocked: the model comes back as "win", and the zoo of the animal just rescued
    // (CurrentAnimalIndex - 1, the index having moved on in Show) opens behind the zoo cover.
    void OnZooButtonClick();
    // Leaves (the boss type's next button).
    void OnSkipNextButtonClick();
    // The free roll of the boss type; only once, before any other roll.
    void OnSpinButtonClck();
    // The "game_finish_spin" video: watched, the sector won last is marked and the wheel rolls
    // again; not watched, the page leaves.
    void OnSpinVideoButtonClck();
    // Leaves.
    void OnSpinNoThanksButtonClick();

    // The type this showing chose: "normal", "reward", "toy" or "boss" (empty before the first).
    const std::string& TypeName() const { return typeName_; }

private:
    void showNormal(bool withVideo);
    void showAnimal();
    void showBoss();
    void showBossWheel();
    // Flies `coins` to the counter and reports them as `kind` once credited, then runs `then`.
    void flyCoin(int coins, const char* kind, std::function<void()> then);
    // The roll of the boss type: its buttons fade, the wheel rolls, the prize is paid, and the
    // next offer shows.
    void lottery();
    void showBossButton(size_t index);
    // Hides the page, hides the level-number display, prepares the next model and, once it is
    // ready, changes to the home page.
    void nextStage();

    std::string typeName_;
};
