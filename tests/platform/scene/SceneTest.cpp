/*
 * Checks how scene loads are queued, held, switched and torn down, and how templates build object
 * trees. The fixture registers three scenes whose roots carry a Probe, and the Probes write
 * lifecycle events into one shared log, so most expectations are an exact order of strings. Tests
 * usually load Boot, clear the log to drop its start-up entries, ask for a load and then run
 * frames by hand. LoadScene called between frames switches at once; called inside a frame, or
 * through LoadSceneAsync, it takes effect during a tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/Probe.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"

using namespace platform;
using Log = std::vector<std::string>;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each scene holds one root with a probe, named after the scene.
        for (std::string name : {"Boot", "MainScene", "Scene0"})
            SceneManager::RegisterScene(name, [this, name](Scene&) {
                // The builder runs again on each load of the scene, after SetUp has returned, so
                // it holds its own copy of the name. The Probe gets a plain pointer to the
                // fixture's log.
                GameObject::Create(name + "Root")->AddComponent<Probe>(&log, name);
            });
    }
    // Before `log` goes with the fixture: objects write into it as they are destroyed.
    void TearDown() override { Engine::Reset(); }
    // Nothing advances by itself: loads, Start, Update and destruction queued for a frame wait for
    // these ticks of a sixtieth of a second.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60.0f);
    }
    // Needs an active scene, so each test that calls it loads one first.
    static std::string Active() { return SceneManager::GetActiveScene()->Name(); }
    Log log;
};

// Asks for a scene load from its Update, once.
class Switcher : public Behaviour {
public:
    // An empty target means there is nothing to ask for; Update empties it once the request is
    // made.
    std::string target;
    std::shared_ptr<AsyncOperation> op;
    bool hold = false;
    void Update() override {
        if (target.empty()) return;
        op = SceneManager::LoadSceneAsync(target);
        // Set in the same Update as the request. A load never completes inside the call that asks
        // for it, so the hold is in place before the switch could happen.
        op->allowSceneActivation = !hold;
        // Without this, each later Update would queue another load of the same scene.
        target.clear();
    }
};

}  // namespace

TEST_F(SceneTest, HeldActivationReadsPointNineUntilAllowedThenSwitches) {
    SceneManager::LoadScene("Boot");
    ASSERT_EQ(Active(), "Boot");
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.Name()); });
    GameObject* bootRoot = GameObject::Find("BootRoot");
    ASSERT_NE(bootRoot, nullptr);
    // Reads false once the object is freed, which the plain bootRoot pointer could not tell.
    ObjectRef<GameObject> bootRef = bootRoot;
    auto* switcher = bootRoot->AddComponent<Switcher>();
    switcher->target = "MainScene";
    switcher->hold = true;

    Frames(1);
    ASSERT_TRUE(switcher->op);
    // The switcher dies with Boot, so the test keeps its own share of the operation to read after
    // the switch.
    std::shared_ptr<AsyncOperation> op = switcher->op;
    // Checks after frames 1 to 5 and runs a sixth, so a held load is seen to stay put rather than
    // just be slow.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        Frames(1);
    }
    EXPECT_EQ(Active(), "Boot");
    EXPECT_TRUE(bootRef);
    EXPECT_TRUE(loaded.empty());

    log.clear();
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Active(), "MainScene");
    EXPECT_FALSE(bootRef) << "the old scene's objects are freed";
    // The old scene is torn down completely before the new one is built. MainScene.Start is absent
    // because it belongs to the next frame.
    EXPECT_EQ(log, (Log{"Boot.OnDisable", "Boot.OnDestroy", "MainScene.Awake", "MainScene.OnEnable"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainScene"}));
}

TEST_F(SceneTest, AnAsyncLoadNeverCompletesInTheFrameThatAskedOrBeforeTheNextFrame) {
    SceneManager::LoadScene("Boot");
    // Asked for outside a tick, the load still waits: progress stays 0 until the next frame, which
    // then finishes it in one go.
    auto op = SceneManager::LoadSceneAsync("MainScene");  // between frames
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(Active(), "Boot");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Active(), "MainScene");
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameHappensAfterItsDestroyStep) {
    SceneManager::LoadScene("Boot");
    GameObject* bootRoot = GameObject::Find("BootRoot");
    class LoadNow : public Behaviour {
    public:
        // A local class cannot reach the fixture's members, so the log is handed in.
        Log* log = nullptr;
        bool asked = false;
        void Update() override {
            if (asked) return;
            asked = true;
            SceneManager::LoadScene("MainScene");
            // Runs straight after the request in the same Update, so it shows that LoadScene does
            // not switch scenes under a running script.
            log->push_back(SceneManager::GetActiveScene()->Name() + " still active");
        }
    };
    bootRoot->AddComponent<LoadNow>()->log = &log;
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Probe>(&log, "doomed");
    // Only marks the object: it still gets its Start in the coming frame and goes at that frame's
    // destroy step.
    GameObject::Destroy(doomed);
    log.clear();
    Frames(1);
    // One frame in order: the Starts, the Update that asks for the load, the destroy step that
    // takes doomed, and last the switch from Boot to MainScene.
    EXPECT_EQ(log, (Log{"Boot.Start", "doomed.Start", "Boot still active", "doomed.OnDisable", "doomed.OnDestroy",
                        "Boot.OnDisable", "Boot.OnDestroy", "MainScene.Awake", "MainScene.OnEnable"}));
    EXPECT_EQ(Active(), "MainScene");
}

TEST_F(SceneTest, ObjectsKeptWithDontDestroyOnLoadSurviveEverySwitch) {
    SceneManager::LoadScene("Boot");
    GameObject* model = GameObject::Create("GameModel");
    GameObject* ball = GameObject::Create("ball", model->transform());
    ball->AddComponent<Probe>(&log, "ball");
    ball->DontDestroyOnLoad();  // takes its root along
    ObjectRef<GameObject> modelRef = model;
    EXPECT_EQ(model->GetScene(), SceneManager::GetPersistentScene());
    EXPECT_EQ(ball->GetScene(), SceneManager::GetPersistentScene());
    // Drops the ball's own Awake and OnEnable, so any later entry from the ball would mean a
    // switch had touched it.
    log.clear();
    SceneManager::LoadScene("MainScene");
    SceneManager::LoadScene("Scene0");
    ASSERT_TRUE(modelRef);
    EXPECT_EQ(model->transform()->GetChild(0), ball->transform());
    EXPECT_EQ(log, (Log{"Boot.OnDisable", "Boot.OnDestroy", "MainScene.Awake", "MainScene.OnEnable",
                        "MainScene.OnDisable", "MainScene.OnDestroy", "Scene0.Awake", "Scene0.OnEnable"}))
        << "the kept ball is never disabled";
    EXPECT_EQ(GameObject::Find("GameModel/ball"), ball);
}

TEST_F(SceneTest, AnUnknownSceneLoadsNothing) {
    SceneManager::LoadScene("Boot");
    // The operation for an unknown name is still handed out but stays undone, so code that waits
    // for isDone would wait on.
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    auto next = SceneManager::LoadSceneAsync("MainScene");
    Frames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(next->isDone()) << "an unknown name does not block the loads behind it";
    EXPECT_EQ(Active(), "MainScene");
}

TEST_F(SceneTest, TemplatesBuildAFreshTreeEachTimeAndTheLoaderIsAskedOnce) {
    Templates::Register("AnimalPrefabMine/monkey_model", [](Transform* parent) {
        GameObject* root = GameObject::Create("monkey", parent);
        GameObject::Create("body", root->transform());
        return root;
    });
    int loaderCalls = 0;
    Templates::SetLoader([&](const std::string& path) -> TemplateFactory {
        ++loaderCalls;
        // An empty factory says there is no such template, and Instantiate then returns null.
        if (path != "Ball") return {};
        return [](Transform* parent) { return GameObject::Create("Ball", parent); };
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* a = Templates::Instantiate("AnimalPrefabMine/monkey_model", holder->transform());
    GameObject* b = Templates::Instantiate("AnimalPrefabMine/monkey_model");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->Parent(), holder->transform());
    // Also fails if neither tree has a body, since two nulls would be equal.
    EXPECT_NE(a->transform()->Find("body"), b->transform()->Find("body"));
    EXPECT_EQ(Templates::Instantiate("missing"), nullptr);
    EXPECT_NE(Templates::Instantiate("Ball"), nullptr);
    EXPECT_NE(Templates::Instantiate("Ball"), nullptr);
    // The registered path never reaches the loader, and the second Ball comes from the factory
    // kept after the first.
    EXPECT_EQ(loaderCalls, 2) << "once for the missing path, once for Ball";
    EXPECT_TRUE(Templates::Has("Ball"));
}

TEST_F(SceneTest, ObjectsMadeWhileTheOldSceneIsTornDownGoWithIt) {
    // A popup that leaves a farewell effect behind when it is destroyed.
    class Farewell : public Behaviour {
    public:
        void OnDestroy() override { GameObject::Create("effect"); }
    };
    class Stubborn : public Behaviour {
    public:
        // Each destruction leaves a successor that does the same, so clearing the old scene until
        // it is empty would never end.
        void OnDestroy() override { GameObject::Create("again")->AddComponent<Stubborn>(); }
    };
    SceneManager::LoadScene("Boot");
    GameObject::Create("popup")->AddComponent<Farewell>();
    SceneManager::LoadScene("MainScene");
    EXPECT_EQ(GameObject::Find("effect"), nullptr);
    // Only MainSceneRoot is left; an effect carried over would make it 2.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 1);

    // One that makes a new object every time it goes cannot hold the switch up for ever.
    GameObject::Create("again")->AddComponent<Stubborn>();
    SceneManager::LoadScene("Scene0");
    EXPECT_EQ(Active(), "Scene0");
    // The teardown gives up at some point, and the object left over then belongs to the new scene
    // instead of being lost.
    GameObject* carried = GameObject::Find("again");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetScene(), SceneManager::GetActiveScene());
}

// A switch's listener points the new scene at its subject before anything in it starts: the
// loaded listeners run after the new scene's Awake and OnEnable, and before its first Start.
TEST_F(SceneTest, LoadedListenersRunAfterTheNewScenesAwakeAndBeforeItsStart) {
    SceneManager::LoadScene("Boot");
    SceneManager::AddSceneLoadedListener([&](Scene& s) { log.push_back("loaded " + s.Name()); });
    log.clear();
    auto op = SceneManager::LoadSceneAsync("Scene0");
    // The first frame starts Boot and makes the switch, ending with the listener; the second gives
    // Scene0 its Start.
    Frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(log, (Log{"Boot.Start", "Boot.OnDisable", "Boot.OnDestroy", "Scene0.Awake", "Scene0.OnEnable",
                        "loaded Scene0", "Scene0.Start"}));
}

// Loads are taken in the order asked: one held back holds back those asked after it, which
// read 0 until their turn comes.
TEST_F(SceneTest, AHeldLoadHoldsBackTheLoadsAskedAfterIt) {
    SceneManager::LoadScene("Boot");
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.Name()); });
    auto held = SceneManager::LoadSceneAsync("MainScene");
    held->allowSceneActivation = false;
    auto after = SceneManager::LoadSceneAsync("Scene0");
    Frames(3);
    EXPECT_EQ(Active(), "Boot");
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_FLOAT_EQ(after->progress(), 0.0f);
    EXPECT_FALSE(after->isDone());
    held->allowSceneActivation = true;
    // Once released, both loads finish in the same frame. The listener's list shows that MainScene
    // was really loaded on the way and not skipped.
    Frames(1);
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(after->isDone());
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainScene", "Scene0"}));
    EXPECT_EQ(Active(), "Scene0");
}

// Going back to the scene that is shown (the zoo's way home when the zoo was never entered)
// builds it afresh.
TEST_F(SceneTest, LoadingTheActiveSceneAgainBuildsItAfresh) {
    SceneManager::LoadScene("MainScene");
    // Compared through a reference and not by address, since the new root might be given the old
    // one's memory.
    ObjectRef<GameObject> before = GameObject::Find("MainSceneRoot");
    ASSERT_TRUE(before);
    log.clear();
    auto op = SceneManager::LoadSceneAsync("MainScene");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("MainSceneRoot"), nullptr);
    EXPECT_EQ(log, (Log{"MainScene.Start", "MainScene.OnDisable", "MainScene.OnDestroy", "MainScene.Awake",
                        "MainScene.OnEnable"}));
}
