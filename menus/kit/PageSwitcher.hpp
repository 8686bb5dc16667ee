#pragma once
// The page calls the level driver and the in-level page make, as the one small interface through
// which they reach the pages above them: the game scene's page switcher (UIManager) implements
// it, the level driver and the in-level page call it through Instance(). A switcher's object claims Instance() when it
// wakes if none is claimed (a second one destroys its own object); it reads null once that object is freed, so the next
// game scene's switcher claims it.
#include <functional>
#include <string>

#include "menus/kit/MenuPages.hpp"
#include "platform/scene/Behaviour.hpp"

class PageSwitcher : public platform::Behaviour {
public:
    // The live switcher, or null.
    static PageSwitcher* Instance();

    // Claims the instance, or destroys its own object when a switcher is claimed already.
    void Awake() override;

    // Makes `_page` the one full-screen page (after the current one has hidden); dropped while
    // the current page animates. Every caller passes "unknow" as `openPosition`.
    virtual void ChangePage(MenuPages _page, const std::string& openPosition) = 0;
    // The background picture for the stage being played (normal, boss or animal).
    virtual void RefreshGameBg() = 0;
    // The level-number display: set up and shown; hidden; the level just won marked as done.
    virtual void GameNumShow() = 0;
    virtual void GameNumHide() = 0;
    virtual void GameNumFreshLevel() = 0;
    // The plain loading overlay shown / hidden (nothing when the scene has none).
    virtual void LoadingShow() = 0;
    virtual void LoadingHide() = 0;
    // The zoo loading cover taken away; `callback` runs once the screen is uncovered.
    virtual void ZooLoadingHide(std::function<void()> callback) = 0;
    // The love-it popup.
    virtual void LovePopUpShow() = 0;
    // The toast of the `ballNum` extra shots a revive gives.
    virtual void ReviveAddBallPopUpShow(int ballNum) = 0;
    // The settings popup's in-level variant (the in-level page's settings button).
    virtual void SettingPopUpInGameShow() = 0;
};
