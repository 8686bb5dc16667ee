#pragma once
// The layout of each page and popup of the game scene, one file each (scenes/pages/), built with
// the page pieces of scenes/UiKit.hpp on the 1080 x 1920 canvas. Each builds its object tree under
// `canvas` (a canvas with an event system), binds its buttons to the component's handlers and
// returns the component; the page's container is left shown and the popup closed. The scene's
// assembly (MainScenePages) hides the pages and enters them in the page switcher.
class FailPage;
class FlyCoinManager;
class HomePage;
class LevelFinishPage;
class LoveItPopUp;
class RatePopUp;
class ReveivePage;
class ReviveAddBallPopUp;
class SettingPopUpController;
class SignInPopUpController;
class SkinPage;
class WinPage;
class ZooLoading;

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace scenes {

HomePage* BuildHomePage(platform::Transform* canvas);
LevelFinishPage* BuildLevelFinishPage(platform::Transform* canvas);
// `ball`: the holder of the page's ball (skin slot 3), on PageBallLayer.
ReveivePage* BuildReveivePage(platform::Transform* canvas, platform::GameObject** ball);
WinPage* BuildWinPage(platform::Transform* canvas);
FailPage* BuildFailPage(platform::Transform* canvas);
SkinPage* BuildSkinPage(platform::Transform* canvas);
SettingPopUpController* BuildSettingPopUp(platform::Transform* canvas);
SignInPopUpController* BuildSignInPopUp(platform::Transform* canvas);
LoveItPopUp* BuildLoveItPopUp(platform::Transform* canvas);
RatePopUp* BuildRatePopUp(platform::Transform* canvas);
// The extra-shots toast, hidden; it takes no taps.
ReviveAddBallPopUp* BuildReviveAddBallPopUp(platform::Transform* canvas);
// The coin flight: its coin icon, and its stand-in target at the top right of `canvas` for when
// no counter shows.
FlyCoinManager* BuildFlyCoinManager(platform::Transform* canvas);
// The zoo loading cover on a canvas of its own at `canvasOrder` (over the pages), closed.
ZooLoading* BuildZooLoading(int canvasOrder);

}  // namespace scenes
