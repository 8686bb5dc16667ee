// What the player hears in the game scene as the game builds it: the page buttons' click, the
// shot's landing with its rising spread note, and the jingle of a won level, each through the
// sound service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameStart.hpp"
#include "level/Ball.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/HomePage.hpp"
#include "menus/SettingPopUpController.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/UIManager.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"
#include "services/SoundManager.hpp"

namespace {

using namespace platform;
using Groups = std::vector<std::string>;

class MainSceneSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::StartGame();  // the click sound and the recipes, as every mode starts the game
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        ASSERT_TRUE(h.Boot(scenes::kStartupSceneName));
    }

    UIManager* ui() const { return UIManager::Instance(); }
    GameManager* manager() const { return GameManager::Instance(); }
    bool runToPage(MenuPages page, double seconds) {
        return h.RunUntil(
            [this, page] {
                return ui() && ui()->currentPage && ui()->currentPageIndex == page && !ui()->currentPage->inAnimation;
            },
            int(seconds * 60.0));
    }
    void tapPlay() {
        auto* home = static_cast<HomePage*>(ui()->currentPage.get());
        const glm::vec2 play = home->playBtn->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
        h.Tap(play.x, play.y);
    }
    // The groups asked for since `from`, in order.
    Groups playedSince(size_t from) {
        const Groups& all = h.Sound().Played();
        return Groups(all.begin() + std::min(from, all.size()), all.end());
    }
    // The screen point of the model's ball nearest the camera.
    glm::vec3 frontBallOnScreen() const {
        Camera* camera = manager()->gameCamera->GetComponent<Camera>();
        glm::vec3 best{0.0f};
        bool found = false;
        for (Ball* ball : GameModel::Instance()->allBallLst) {
            glm::vec3 at = camera->WorldToScreenPoint(ball->transform()->Position());
            if (!found || at.z < best.z) best = at;
            found = true;
        }
        return best;
    }

    SceneHarness h;
};

TEST_F(MainSceneSoundTest, AShotLandsWithItsSoundAndTheLowestSpreadNoteATenthOfASecondLater) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage, 20.0));
    ASSERT_NE(SoundManager::Instance(), nullptr);
    h.RunSeconds(1.0);  // the page's buttons have come in
    size_t mark = h.Sound().Played().size();
    tapPlay();
    EXPECT_EQ(playedSince(mark), Groups{"rotate"}) << "the play button clicks";
    ASSERT_TRUE(runToPage(MenuPages::InGamePage, 2.0));
    h.RunSeconds(0.3);  // taps shoot 0.2 s after the start

    mark = h.Sound().Played().size();
    const int pulses = h.Haptics().Pulses();
    const glm::vec3 at = frontBallOnScreen();
    h.Tap(at.x, at.y);
    // Watch the flight: note the game time of the landing and of the note.
    double landed = -1.0, noted = -1.0;
    for (int frame = 0; frame < 120 && noted < 0.0; ++frame) {
        h.RunFrames(1);
        Groups since = playedSince(mark);
        double now = platform::Time::timeAsDouble();
        if (landed < 0.0 && std::count(since.begin(), since.end(), "scale_slicer_down")) landed = now;
        if (noted < 0.0 && std::count(since.begin(), since.end(), "a1")) noted = now;
    }
    ASSERT_GE(landed, 0.0) << "the shot's landing is heard";
    ASSERT_GE(noted, 0.0) << "the spread note follows";
    EXPECT_GE(noted - landed, 0.1 - 1e-6);
    EXPECT_LT(noted - landed, 0.1 + 1.0 / 60.0 + 1e-6);
    EXPECT_GT(h.Haptics().Pulses(), pulses) << "the wave's first rings pulse";

    // Stage 1's first level is won by that shot: the level-finish jingle, and the scale starts
    // again from its lowest note for the next level.
    ASSERT_TRUE(runToPage(MenuPages::LevelFinish, 10.0));
    Groups since = playedSince(mark);
    EXPECT_EQ(std::count(since.begin(), since.end(), "success"), 1);
    EXPECT_EQ(std::count(since.begin(), since.end(), "scale_slicer_down"), 1) << "one shot, one landing";
    EXPECT_EQ(SoundManager::Instance()->spreadTime, 1);
}

TEST_F(MainSceneSoundTest, WithTheSoundSwitchOffAWholeLevelIsSilent) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage, 20.0));
    ApplicationModel::ChangeMusic();  // the settings popup turns sound off
    ASSERT_FALSE(ApplicationModel::MusicOn());
    h.RunSeconds(1.0);
    const size_t mark = h.Sound().Played().size();
    tapPlay();
    ASSERT_TRUE(runToPage(MenuPages::InGamePage, 2.0));
    h.RunSeconds(0.3);
    const glm::vec3 at = frontBallOnScreen();
    h.Tap(at.x, at.y);
    ASSERT_TRUE(runToPage(MenuPages::LevelFinish, 10.0));
    EXPECT_TRUE(playedSince(mark).empty()) << testing::PrintToString(playedSince(mark));
    EXPECT_EQ(SoundManager::Instance()->spreadTime, 1) << "the level's end still resets the scale";
}

// The music switch pressed twice in the settings: the picture, the knob, the track, the stored
// flag and every sound of the game are as they were.
TEST_F(MainSceneSoundTest, MusicSwitchedTwiceBringsBackThePictureTheKnobTheFlagAndEverySound) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage, 20.0));
    ui()->SettingPopUpHomeShow();
    SettingPopUpController* popup = ui()->settingPopUp.get();
    ASSERT_NE(popup, nullptr);
    h.RunSeconds(1.0);
    struct Look {
        const Sprite* picture;
        float knob;
        float trackAlpha;
        int stored;
        bool muted;
    };
    auto look = [&] {
        return Look{popup->SoundImage->sprite.get(), popup->SoundCircle->transform()->localPosition.x,
                    popup->SoundBg->color.a, h.Store().GetInt("IsMusicOn", -1), h.Sound().Muted()};
    };
    auto press = [&] {
        const glm::vec2 at =
            popup->Voice->transform()->Find("Rail")->GetGameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
        h.Tap(at.x, at.y);
        h.RunSeconds(0.5);
    };
    const Look before = look();
    ASSERT_TRUE(ApplicationModel::MusicOn()) << "a fresh start has sound on";
    ASSERT_NE(before.picture, nullptr);
    press();
    const Look off = look();
    EXPECT_NE(off.picture, before.picture);
    EXPECT_FLOAT_EQ(off.knob, -SettingPopUpController::KnobX);
    EXPECT_FLOAT_EQ(off.trackAlpha, 0.0f);
    EXPECT_EQ(off.stored, 0);
    press();
    const Look on = look();
    EXPECT_EQ(on.picture, before.picture);
    EXPECT_FLOAT_EQ(on.knob, before.knob);
    EXPECT_FLOAT_EQ(on.trackAlpha, before.trackAlpha);
    EXPECT_EQ(on.stored, 1);
    EXPECT_TRUE(ApplicationModel::MusicOn());

    // Every sound of the game is heard again.
    SoundManager* sounds = SoundManager::Instance();
    const std::pair<void (SoundManager::*)(), const char*> every[] = {
        {&SoundManager::PlayButtonClick, "rotate"},          {&SoundManager::PlayCollectCoinFirstSound, "flyCoinFirst"},
        {&SoundManager::PlayCollectCoinSound, "flyCoin"},    {&SoundManager::PlayAttact, "scale_slicer_down"},
        {&SoundManager::PlayGameWin, "GAMEWIN"},             {&SoundManager::PlayGameFail, "GAMEFAIL"},
        {&SoundManager::PlayLevelFinish, "success"},         {&SoundManager::PlayFlyStar, "flystar"},
        {&SoundManager::PlaySlotShow, "slot_appear"},        {&SoundManager::PlaySlotStart, "slot_spin_start"},
        {&SoundManager::PlaySlotEach, "slot_spin_bleep"},    {&SoundManager::PlaySlotEnd, "slot_stop_char"},
        {&SoundManager::PlayTimeWait, "timer_popup_on_click"}, {&SoundManager::PlayAnimalLevelUp, "levelup"},
        {&SoundManager::PlayZooLevelUp, "Firework3"},
    };
    for (const auto& [play, group] : every) {
        const size_t heard = h.Sound().Heard().size();
        (sounds->*play)();
        ASSERT_EQ(h.Sound().Heard().size(), heard + 1) << group;
        EXPECT_EQ(h.Sound().Heard().back(), group);
    }
    EXPECT_FALSE(h.Sound().Muted());
}

}  // namespace
