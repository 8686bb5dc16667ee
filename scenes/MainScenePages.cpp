/*
 * Builds the game scene's pages and popups and hands them to the page switcher. Full pages go
 * through one helper that hides them and files them in the switcher's table under their MenuPages
 * key, while popups and the coin and zoo covers are set straight on its fields. The switcher may
 * be null: everything is still built and returned, just not registered.
 */
#include "scenes/MainScenePages.hpp"

#include "menus/FailPage.hpp"
#include "menus/HomePage.hpp"
#include "menus/LevelFinishPage.hpp"
#include "menus/LoveItPopUp.hpp"
#include "menus/RatePopUp.hpp"
#include "menus/ReveivePage.hpp"
#include "menus/ReviveAddBallPopUp.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/SignInPopUpController.hpp"
#include "menus/SkinPage.hpp"
#include "menus/UIManager.hpp"
#include "menus/WinPage.hpp"
#include "menus/kit/FlyCoinManager.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "menus/kit/MenuPages.hpp"
#include "platform/scene/GameObject.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/pages/PageLayouts.hpp"

namespace scenes {

using namespace platform;

namespace {

// Hides a page just built and enters it in the switcher's table (when there is a switcher).
template <class Page>
Page* enter(UIManager* ui, MenuPages which, Page* page) {
    // Only the container goes inactive, the page's own object stays as built; `page` must not be
    // null, though `ui` may be.
    page->Container()->SetActive(false);
    if (ui) ui->SetPage(which, page);
    return page;
}

}  // namespace

// One line a page or popup: its layout, and where the scene puts it.
MainScenePages BuildMainScenePages(Transform* canvas, UIManager* ui) {
    MainScenePages pages;
    pages.home = enter(ui, MenuPages::HomePage, BuildHomePage(canvas));
    pages.levelFinish = enter(ui, MenuPages::LevelFinish, BuildLevelFinishPage(canvas));
    // Also fills `reviveBall`, which BuildMainScene later passes to CreateSkinController, so the
    // pages must be built before the skins.
    pages.revive = enter(ui, MenuPages::ReveivePage, BuildReveivePage(canvas, &pages.reviveBall));
    pages.win = enter(ui, MenuPages::WinPage, BuildWinPage(canvas));
    pages.fail = enter(ui, MenuPages::FailPage, BuildFailPage(canvas));
    pages.skins = enter(ui, MenuPages::SkinPage, BuildSkinPage(canvas));
    pages.settings = BuildSettingPopUp(canvas);
    // Popups skip enter(), so nothing here hides them.
    if (ui) ui->settingPopUp = pages.settings;
    pages.signIn = BuildSignInPopUp(canvas);
    if (ui) ui->signInPopUp = pages.signIn;
    pages.love = BuildLoveItPopUp(canvas);
    if (ui) ui->lovePopUp = pages.love;
    pages.rate = BuildRatePopUp(canvas);
    if (ui) ui->ratePopUp = pages.rate;
    pages.reviveAddBall = BuildReviveAddBallPopUp(canvas);
    if (ui) ui->reviveAddBallPopUp = pages.reviveAddBall;
    pages.flyCoin = BuildFlyCoinManager(canvas);
    if (ui) ui->flyCoinManager = pages.flyCoin;
    // Takes a sorting order instead of the canvas: 15 lies between the pages (10) and the loading
    // overlay (20).
    pages.zooLoading = BuildZooLoading(kZooLoadingCanvasOrder);
    if (ui) ui->zooLoading = pages.zooLoading;
    return pages;
}

}  // namespace scenes
