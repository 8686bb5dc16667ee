#pragma once
// The game scene's pages and popups that hand play back to the level driver, built in code on
// the 1080 x 1920 canvas in the look of the loading screens: the home page, the level-finish
// card, the revive offer, the win and fail pages, the skins page, the settings, sign-in, love-it
// and rate popups and the extra-shots toast, each laid out by its own file in scenes/pages/; with
// them the coin flight and, on its own canvas over the pages, the zoo loading cover. The in-game
// page is not among them (the in-level displays bring it).
#include "scenes/pages/PageLayouts.hpp"

class UIManager;

namespace scenes {

// The pages built, for the scene's wiring and for tests (they live as long as the scene).
struct MainScenePages {
    HomePage* home = nullptr;
    LevelFinishPage* levelFinish = nullptr;
    ReveivePage* revive = nullptr;
    WinPage* win = nullptr;
    FailPage* fail = nullptr;
    SkinPage* skins = nullptr;
    SettingPopUpController* settings = nullptr;
    SignInPopUpController* signIn = nullptr;
    ReviveAddBallPopUp* reviveAddBall = nullptr;
    LoveItPopUp* love = nullptr;
    RatePopUp* rate = nullptr;
    FlyCoinManager* flyCoin = nullptr;
    ZooLoading* zooLoading = nullptr;
    // The revive page's ball holder (skin display slot 3), on PageBallLayer.
    platform::GameObject* reviveBall = nullptr;
};

// Builds the pages (each hidden) and the popups (closed) under `canvas` (a canvas with an event
// system), enters the pages in `ui`'s page table and the popups in `ui`'s popup fields.
// `ui` may be null: only the pages are built. Later children of `canvas`
// draw over these: build the in-game page first, so the in-level settings popup covers it.
MainScenePages BuildMainScenePages(platform::Transform* canvas, UIManager* ui);

}  // namespace scenes
