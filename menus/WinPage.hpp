#pragma once
// The page after a won stage (MenuPages::WinPage), in one of four types: normal, reward (a video
// offer), animal (a newly rescued animal, with the way into the zoo) and boss. Showing it makes
// the win's changes to progress: the animal percent of a normal stage's win, the next animal
// after an animal stage, and the move to the next level, which comes last. Its buttons leave for
// the home page once the next model is ready, or, on the animal type, for the zoo.
//
// The normal and reward types show the way to the next boss, stepping on to the next node, and
// the animal's completion counting up; the coin payout and the boss's lottery wheel are not on
// this page.
//
// Put the page on an object that stays active (the container a child of it).
#include <memory>
#include <string>
#include <vector>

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

class WinPage : public AbstractMenuPage {
public:
    // Seconds before the animal's completion pops in and counts.
    static constexpr float AnimalPercentDelay = 1.5f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> normalStage;  // the panel of the normal and reward types
    platform::ObjectRef<platform::GameObject> animalStage;
    platform::ObjectRef<platform::GameObject> bossStage;
    // The normal panel's elements in show order: [0] title banner (child 0 slides in), [1] the
    // way to the next boss, [2] the animal's completion (the objects of the two displays below).
    std::vector<platform::ObjectRef<platform::GameObject>> normalLst;
    // [0] the next button (normal type), [1] the reward video group (reward type).
    std::vector<platform::ObjectRef<platform::GameObject>> nomalBtnLst;
    // The video group of the reward type: child 0 the video button, child 1 no thanks.
    platform::ObjectRef<platform::GameObject> normalVideoBtn;
    // The animal panel: [0] title banner (child 0 slides in), [1] the animal picture, [2] the zoo
    // button, [3] the next button.
    std::vector<platform::ObjectRef<platform::GameObject>> animalLst;
    // The boss panel: [0] title banner (child 0 slides in), [1] the next button.
    std::vector<platform::ObjectRef<platform::GameObject>> bossLst;
    platform::ObjectRef<GameVideoButtonShowAnimation> videoBtnAnimation;
    platform::ObjectRef<platform::Image> animalImage;
    platform::ObjectRef<platform::Text> normalBtnText;  // label of the next / video button
    platform::ObjectRef<FinishStagePercentController> finishStagePercent;    // the way to the next boss
    platform::ObjectRef<FinishAnimalPercentController> finishAnimalPercent;  // the animal's completion

    // ---- State --------------------------------------------------------------------------------
    int addCoinNum = 150;   // the base payout
    bool flyBlock = false;  // true once the page is being left: the payout buttons then do nothing

    // Builds the type of this win, logs "game_finish" (and "toy_unlock" on the animal type), on
    // an animal stage allows the rate question and moves on to the next animal, shows the page,
    // and last advances the progress to the next level (ApplicationModel::NextLevel).
    void Show() override;

    // Leaves (the coin payout is not part of this page).
    void OnNextButtonClick();
    // The "reward" video (with the stage); whatever its end, the reveal stops and the page leaves.
    void OnGameRewardButtonClick();
    // Leaves.
    void OnNoThanksButtonClick();
    // Never blocked: the model comes back as "win", and the zoo of the animal just rescued
    // (CurrentAnimalIndex - 1, the index having moved on in Show) opens behind the zoo cover.
    void OnZooButtonClick();
    // Leaves (the boss type's next button).
    void OnSkipNextButtonClick();

    // The type this showing chose: "normal", "reward", "toy" or "boss" (empty before the first).
    const std::string& TypeName() const { return typeName_; }

private:
    void showNormal(bool withVideo);
    void showAnimal();
    void showBoss();
    // Hides the page, hides the level-number display, prepares the next model and, once it is
    // ready, changes to the home page.
    void nextStage();

    std::string typeName_;
};
