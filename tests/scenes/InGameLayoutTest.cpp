/*
 * Builds the in-game page in a small headless scene and checks where its elements sit, what a tap
 * on the settings button opens, and which camera draws the balls of the colour bar. Each test
 * makes its own Layout for a screen size, and the scene callback fills the pointers that the test
 * then reads. The layout tests switch to the page through the manager before they measure or tap,
 * while the ball test reads the layers and camera straight after the boot.
 */
#include <gtest/gtest.h>

#include "hud/GameNumController.hpp"
#include "hud/InGamePage.hpp"
#include "hud/UIColorController.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/UIManager.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InGameLayout.hpp"

using namespace platform;

namespace {

struct Layout {
    explicit Layout(int width, int height) : h(options(width, height)) {
        // The callback captures this and writes the members below, so a Layout must stay at its
        // address while its scene can still be built.
        SceneManager::RegisterScene("Layout", [this](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->SetLayer(5);
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<EventSystem>();
            parts = scenes::CreateInGamePage(canvas->transform());
            ballCamera = scenes::CreateInterfaceBallCamera(0);
            manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
            manager->SetPage(MenuPages::InGamePage, parts.page);
            GameObject* popupRoot = GameObject::Create("SettingPopUp", canvas->transform());
            settings = popupRoot->AddComponent<SettingPopUpController>();
            settings->background = GameObject::Create("Background", popupRoot->transform());
            settings->background->SetActive(false);
            manager->settingPopUp = settings;
        });
        h.Boot("Layout");
    }
    // Static because it runs in the initializer of h, before the other members exist.
    static HarnessOptions options(int width, int height) {
        HarnessOptions o;
        o.screenWidth = width;
        o.screenHeight = height;
        return o;
    }
    // Canvas units from the top of the canvas to the element's centre.
    float fromTop(GameObject* object) {
        Rect r = object->GetComponent<RectTransform>()->GetCanvasRect();
        // Canvas y grows upward, so the centre's y is taken from the canvas height. The height
        // comes from the settings button's canvas, so an object passed in must lie on that same
        // canvas.
        return parts.settingButton->GetComponent<RectTransform>()->GetCanvas()->Size().y - r.Center().y;
    }

    // Declared first, so it is constructed before the pointers into its scene and destroyed after
    // them.
    SceneHarness h;
    scenes::InGamePageParts parts;
    Camera* ballCamera = nullptr;
    UIManager* manager = nullptr;
    SettingPopUpController* settings = nullptr;
};

}  // namespace

TEST(InGameLayout, OnATallScreenTheTopElementsSit60Lower) {
    Layout normal(1080, 1920);
    normal.manager->ChangePage(MenuPages::InGamePage, "unknow");
    normal.manager->GameNumShow();
    const float button = normal.fromTop(normal.parts.settingButton);
    const float stage = normal.fromTop(normal.parts.gameNum->currentStage->gameObject());
    const float bar = normal.fromTop(normal.parts.colorBar->gameObject());
    // The distances of the normal screen are already held as plain floats here, because this
    // second Layout registers its own scene under the same name. At equal width the canvas grows
    // from 1920 to 2340 units, which gives the 420 expected of the bar.
    Layout tall(1080, 2340);  // 2.17 times as tall as wide
    tall.manager->ChangePage(MenuPages::InGamePage, "unknow");
    tall.manager->GameNumShow();
    EXPECT_NEAR(tall.fromTop(tall.parts.settingButton) - button, 60.0f, 0.01f);
    EXPECT_NEAR(tall.fromTop(tall.parts.gameNum->currentStage->gameObject()) - stage, 60.0f, 0.01f);
    // The bar stays on the bottom edge: the taller canvas puts it 420 further from the top.
    EXPECT_NEAR(tall.fromTop(tall.parts.colorBar->gameObject()) - bar, 420.0f, 0.01f);
}

TEST(InGameLayout, ATapOnTheSettingsButtonOpensTheInLevelPopup) {
    Layout l(1080, 1920);
    l.manager->ChangePage(MenuPages::InGamePage, "unknow");
    l.h.RunFrames(1);
    // The tap aims at the centre of the button's second child, in screen pixels, so the order of
    // the button's children matters here.
    glm::vec2 at = l.parts.settingButton->transform()->GetChild(1)->GetGameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
    l.h.Tap(at.x, at.y);
    l.h.RunFrames(1);
    EXPECT_TRUE(l.settings->IsOpen());
    EXPECT_TRUE(l.settings->isInGame);
}

TEST(InGameLayout, TheBarsBallsAreOnTheInterfaceBallLayerThatOnlyItsCameraDraws) {
    Layout l(1080, 1920);
    const int layer = scenes::InterfaceBallLayer();
    EXPECT_EQ(l.parts.currentSkin->Layer(), layer);
    EXPECT_EQ(l.parts.nextSkin->Layer(), layer);
    // Equality, not a bit test: the mask must hold this one layer and no other.
    EXPECT_EQ(l.ballCamera->cullingMask, 1 << layer);
    EXPECT_TRUE(l.ballCamera->drawInInterface);
    // The size and position are checked after a frame has run. The orthographic size is half the
    // view's height, 1920 / 2 = 960, and the camera's x is half the width, 1080 / 2 = 540.
    l.h.RunFrames(1);
    // One world unit a pixel, over the whole screen.
    EXPECT_EQ(l.ballCamera->orthographicSize, 960.0f);
    EXPECT_EQ(l.ballCamera->transform()->localPosition.x, 540.0f);
}
