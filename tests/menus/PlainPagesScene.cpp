/*
 * Builds a game scene around a level driver that records what the pages ask, and drives it with
 * page changes and screen taps. A page calls a driver hook; the hook notes the call in the
 * fixture's journal, then may change page through the UIManager or queue a model callback that a
 * later Update runs. The scene's components reach the journal by pointer, so its counts carry over
 * when the scene is built again. Start must create the harness, install the handlers and register
 * the scene before it boots.
 */
#include "tests/menus/PlainPagesScene.hpp"

#include <algorithm>
#include <utility>

#include "menus/ButtonClickSound.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/LoadingScreens.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "services/ScriptedVideoProvider.hpp"

using platform::GameObject;

namespace plain_pages_test {

int DriverJournal::Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

std::shared_ptr<menus::LevelDriver> RecordingDriver::MakeDriver() {
    auto driver = std::make_shared<menus::LevelDriver>();
    DriverJournal* j = journal;
    platform::ObjectRef<RecordingDriver> self(this);
    // The page manager is looked up when a hook runs, not when it is made, so a hook follows a
    // rebuilt scene and does nothing while no manager exists.
    auto changeTo = [](MenuPages page) {
        if (UIManager* ui = UIManager::Instance()) ui->ChangePage(page, "unknow");
    };
    driver->GameInit = [self, j](std::function<void()> modelReady) {
        j->calls.push_back("GameInit");
        if (RecordingDriver* d = self.get()) d->gameInit(std::move(modelReady));
    };
    driver->GameStart = [j, changeTo] {
        j->calls.push_back("GameStart");
        changeTo(MenuPages::InGamePage);
    };
    driver->GameContinue = [j, changeTo] {
        j->calls.push_back("GameContinue");
        changeTo(MenuPages::InGamePage);
    };
    driver->Dead = [j, changeTo] {
        j->calls.push_back("Dead");
        ++j->deadCount;
        ApplicationModel::CurrentLevel = 0;
        changeTo(MenuPages::FailPage);
    };
    driver->GameSkip = [self, j, changeTo] {
        j->calls.push_back("GameSkip");
        // A normal stage is put at level 2 before NextLevel, so a skip from level 0 advances from
        // the same place as one from level 1 or 2.
        if (ApplicationModel::IsNormalStage()) ApplicationModel::CurrentLevel = 2;
        ApplicationModel::NextLevel();
        j->deadCount = 0;
        if (RecordingDriver* d = self.get()) d->gameInit([changeTo] { changeTo(MenuPages::HomePage); });
    };
    driver->BackHome = [j] {
        j->calls.push_back("BackHome");
        ApplicationModel::CurrentLevel = 0;
    };
    driver->SetWaitToTap = [j](bool waiting) { j->waitToTap = waiting; };
    driver->SetBlockedTouch = [j](bool blocked) { j->blockedTouch = blocked; };
    driver->DeadCount = [j] { return j->deadCount; };
    driver->ReviveBallNum = [j] { return j->reviveBallNum; };
    driver->PlayerBallNum = [j] { return j->playerBallNum; };
    driver->SetInitType = [j](const std::string& initType) { j->initType = initType; };
    return driver;
}

void RecordingDriver::gameInit(std::function<void()> modelReady) {
    pending_.push_back({platform::Time::time() + ModelReadySeconds, std::move(modelReady)});
}

void RecordingDriver::Update() {
    const float now = platform::Time::time();
    // Due entries leave pending_ before any callback runs, because a callback may lead to another
    // gameInit, whose push_back would invalidate the iterator. A request made at 2.0 runs in the
    // first Update at or after 2.5.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& ready : due)
        if (ready.modelReady) ready.modelReady();
}

void PlainPagesTest::Start(platform::HarnessOptions options) {
    // The old world goes first: assigning a new harness directly would construct it while the old
    // one was still alive. The old driver also points at journal_, which is cleared next.
    harness_.reset();
    journal_ = {};
    logLines_.clear();
    // The translation handler, progress record and video provider are process-wide and start clean
    // with each harness, so they are set after this line.
    harness_ = std::make_unique<platform::SceneHarness>(std::move(options));
    platform::SetLogSink([this](std::string_view line) { logLines_.emplace_back(line); });
    // Before the build: the scene's texts are translated as they are made.
    missingTranslations_.clear();
    I18n::SetLogHandler([this](const std::string& line) { missingTranslations_.push_back(line); });
    ApplicationModel::Init();
    auto video = std::make_unique<ScriptedVideoProvider>();
    video_ = video.get();
    KLOVADManager::Instance().SetProvider(std::move(video));
    menus::SetButtonClickSound([] { platform::GetFacilities().sound->Play("rotate"); });
    // Runs at each load of the scene, so pages_ and inGame_ are replaced then; a page pointer
    // copied earlier belongs to the previous scene.
    platform::SceneManager::RegisterScene("MainScene", [this](platform::Scene&) {
        ++journal_.scenesBuilt;
        scenes::CreateSceneSwitcher();
        GameObject* canvas = menu_test::CanvasRoot();
        UIManager* manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
        GameObject* inGameRoot = menu_test::Element("InGamePage", canvas->transform(), {1080.0f, 1920.0f});
        inGame_ = inGameRoot->AddComponent<menu_test::TestPage>();
        inGame_->name = "InGamePage";
        inGame_->container = menu_test::Element("Container", inGameRoot->transform());
        inGame_->container->SetActive(false);
        manager->SetPage(MenuPages::InGamePage, inGame_);
        RecordingDriver* driver = GameObject::Create("Driver")->AddComponent<RecordingDriver>();
        // MakeDriver copies this pointer into its hooks, so it has to be set before the call
        // below.
        driver->journal = &journal_;
        pages_ = scenes::BuildMainScenePages(canvas->transform(), manager, driver->MakeDriver());
    });
    ASSERT_TRUE(harness_->Boot("MainScene"));
    harness_->RunFrames(1);
}

// The sink and handler capture this fixture, so they are removed before it dies, but after the
// harness, whose last log lines still find live vectors.
void PlainPagesTest::TearDown() {
    harness_.reset();
    platform::SetLogSink(nullptr);
    I18n::SetLogHandler(nullptr);
}

// Suits pages that stay: one that moves on within the 4 s fails the check. A failed ASSERT leaves
// this helper, not the calling test.
void PlainPagesTest::showPage(MenuPages which) {
    ui()->ChangePage(which, "unknow");
    harness_->RunSeconds(4.0);
    ASSERT_EQ(ui()->currentPage.get(), page(which));
}

platform::Button* PlainPagesTest::buttonAt(platform::Component* owner, const std::string& path) const {
    platform::Transform* found = owner->gameObject()->transform()->Find(path);
    EXPECT_NE(found, nullptr) << path;
    // Null can also mean that the object exists but has no Button; tap reports that case itself.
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
    // Being current is not enough, since a page becomes current before its reveal ends. At 60
    // frames a second, 600 frames are 10 s.
    return harness_->RunUntil(
        [&] { return ui()->currentPage.get() == page(which) && page(which)->IsShown() && !page(which)->inAnimation; },
        600);
}

}  // namespace plain_pages_test
