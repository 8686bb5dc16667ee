/*
 * Builds the world that the plain-page tests run in and drives it for them. Start makes a harness,
 * routes log lines and translation complaints into the fixture's vectors, registers a builder for
 * "MainScene" and boots it. The builder runs again whenever that scene is entered, so it counts
 * its runs and renews pages_ and inGame_ for the scene now loaded. The helpers then change pages,
 * tap buttons and wait by running simulated frames.
 */
#include "tests/menus/PlainPagesScene.hpp"

#include <algorithm>
#include <utility>

#include "menus/kit/ButtonClickSound.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "level/GameModel.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/LoadingScreens.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"

using platform::GameObject;

namespace plain_pages_test {

void PlainPagesTest::Start(platform::HarnessOptions options) {
    // The old world goes before the journal and the log are emptied, so nothing written during its
    // teardown can reach the next run. It also keeps two harnesses from being alive at once, as
    // make_unique below would otherwise finish before the old one was destroyed.
    harness_.reset();
    journal_ = {};
    scenesBuilt_ = 0;
    logLines_.clear();
    harness_ = std::make_unique<platform::SceneHarness>(std::move(options));
    platform::SetLogSink([this](std::string_view line) { logLines_.emplace_back(line); });
    // Before the build: the scene's texts are translated as they are made.
    missingTranslations_.clear();
    I18n::SetLogHandler([this](const std::string& line) { missingTranslations_.push_back(line); });
    ApplicationModel::Init();
    auto video = std::make_unique<ScriptedVideoProvider>();
    // Taken before the move below empties `video`; from then on video_ is a plain pointer that
    // owns nothing.
    video_ = video.get();
    KLOVADManager::Instance().SetProvider(std::move(video));
    menus::SetButtonClickSound([] { platform::GetFacilities().sound->Play("rotate"); });
    platform::SceneManager::RegisterScene("MainScene", [this](platform::Scene&) {
        ++scenesBuilt_;
        scenes::CreateSceneSwitcher();
        // The ball model outlives the scene; the pages set its start-up branch.
        if (!GameModel::Instance()) GameObject::Create("GameModel")->AddComponent<GameModel>()->gameObject()->DontDestroyOnLoad();
        GameObject* canvas = menu_test::CanvasRoot();
        UIManager* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        GameObject* inGameRoot = menu_test::Element("InGamePage", canvas->transform(), {1080.0f, 1920.0f});
        inGame_ = inGameRoot->AddComponent<menu_test::TestPage>();
        inGame_->name = "InGamePage";
        inGame_->container = menu_test::Element("Container", inGameRoot->transform());
        inGame_->container->SetActive(false);
        manager->SetPage(MenuPages::InGamePage, inGame_);
        auto* driver = GameObject::Create("GameManager")->AddComponent<test_support::RecordingGameManager>();
        driver->journal = &journal_;
        driver->SetPlayerBallNum(3);
        pages_ = scenes::BuildMainScenePages(canvas->transform(), manager);
    });
    ASSERT_TRUE(harness_->Boot("MainScene"));
    harness_->RunFrames(1);
}

void PlainPagesTest::TearDown() {
    // The harness goes while both handlers still work. They capture this fixture, so they must be
    // cleared before it is destroyed.
    harness_.reset();
    platform::SetLogSink(nullptr);
    I18n::SetLogHandler(nullptr);
}

void PlainPagesTest::showPage(MenuPages which) {
    // Not for a page that moves on by itself within the four seconds: the check at the end would
    // find another page current.
    ui()->ChangePage(which, "unknow");
    harness_->RunSeconds(4.0);
    ASSERT_EQ(ui()->currentPage.get(), page(which));
}

platform::Button* PlainPagesTest::buttonAt(platform::Component* owner, const std::string& path) const {
    platform::Transform* found = owner->gameObject()->transform()->Find(path);
    // A function that returns a value can't use ASSERT, so a missing path is recorded here and
    // null goes back to the caller to check.
    EXPECT_NE(found, nullptr) << path;
    return found ? found->GetGameObject()->GetComponent<platform::Button>() : nullptr;
}

void PlainPagesTest::tap(platform::Component* owner, const std::string& path) {
    platform::Button* button = buttonAt(owner, path);
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy()) << path << " is not showing";
    glm::vec2 at = menu_test::CentreOf(button);
    harness_->Tap(at.x, at.y);
}

bool PlainPagesTest::runUntilShown(MenuPages which) {
    // A page can be shown and still be animating, as the level-finish card is while it shrinks, so
    // inAnimation must have dropped too.
    return harness_->RunUntil(
        [&] { return ui()->currentPage.get() == page(which) && page(which)->IsShown() && !page(which)->inAnimation; },
        600);
}

}  // namespace plain_pages_test
