/*
 * Checks which callbacks behaviours receive, and in what order, as objects are activated,
 * disabled, reparented and destroyed. Probes append "name.Callback" lines to the fixture's log,
 * and comparing the whole log makes a missing, extra or misplaced call fail. Frames() drives the
 * engine by whole ticks, which run Start, Update and LateUpdate, render after Update, and free
 * destroyed objects last. Clearing the log between steps limits a comparison to what happened
 * since. Engine state outlives a single test, so the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Probe.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/frame/Time.hpp"

using namespace platform;
using Log = std::vector<std::string>;

namespace {

class LifeCycleTest : public ::testing::Test {
protected:
    // Before `log` goes with the fixture: objects write into it as they are destroyed.
    void TearDown() override { Engine::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Tick(1.0f / 60.0f);
    }
    // Probes and lambdas hold this by pointer or reference, so it must outlive the objects that
    // write to it.
    Log log;
};

// Reads a field in Awake: it must see what the builder set after AddComponent.
class Configured : public Behaviour {
public:
    int price = 0;
    // -1 means Awake has not run yet. It differs from price's default, so an Awake that came too
    // early would show as 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = price; }
};

// Destroys a given object from its Update, logging around it.
class Destroyer : public Behaviour {
public:
    Log* log = nullptr;
    GameObject* victim = nullptr;
    void Update() override {
        if (!victim) return;
        GameObject::Destroy(victim);
        // The object is freed at the end of the frame. Clearing the pointer makes the request
        // happen once and keeps later frames from using freed memory.
        victim = nullptr;
        // Logged after Destroy returns, so a teardown callback run inside that call would appear
        // before this line.
        log->push_back("destroy asked");
    }
};

}  // namespace

TEST_F(LifeCycleTest, ActivatingAHierarchyRunsAwakeAndOnEnableDepthFirstThenStartBeforeUpdate) {
    GameObject* root = GameObject::Create("root");
    // Made inactive before any probe is added; on an active object AddComponent would run Awake at
    // once.
    root->SetActive(false);
    root->AddComponent<Probe>(&log, "root");
    GameObject* child = GameObject::Create("child", root->transform());
    child->AddComponent<Probe>(&log, "childA");
    auto* disabled = child->AddComponent<Probe>(&log, "childB");
    // Disabled but on an active object: it will get Awake with the others, but no OnEnable or
    // Start until it is enabled.
    disabled->SetEnabled(false);
    GameObject::Create("grandchild", child->transform())->AddComponent<Probe>(&log, "grand");
    Frames(1);
    EXPECT_TRUE(log.empty()) << "nothing runs while the root is inactive";

    root->SetActive(true);
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "childA.Awake", "childA.OnEnable", "childB.Awake",
                        "grand.Awake", "grand.OnEnable"}));
    log.clear();
    // Probes leave Update and LateUpdate out of the log unless this flag is set.
    for (auto* p : root->GetComponentsInChildren<Probe>()) p->logUpdates = true;
    Frames(1);
    // The phases run across the whole tree: all Starts, then all Updates, then all LateUpdates,
    // not one object at a time.
    EXPECT_EQ(log, (Log{"root.Start", "childA.Start", "grand.Start", "root.Update", "childA.Update", "grand.Update",
                        "root.LateUpdate", "childA.LateUpdate", "grand.LateUpdate"}));
    log.clear();
    for (auto* p : root->GetComponentsInChildren<Probe>()) p->logUpdates = false;

    root->SetActive(false);
    EXPECT_EQ(log, (Log{"root.OnDisable", "childA.OnDisable", "grand.OnDisable"}));
    log.clear();
    root->SetActive(true);
    disabled->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"root.OnEnable", "childA.OnEnable", "grand.OnEnable", "childB.OnEnable", "childB.Start"}))
        << "Awake and Start run once; a late-enabled behaviour starts in its first enabled frame";
}

TEST_F(LifeCycleTest, AddComponentOnAnActiveObjectAwakensAtOnceAndStartsNextFrame) {
    GameObject* object = GameObject::Create("o");
    auto* probe = object->AddComponent<Probe>(&log, "p");
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable"}));
    probe->logUpdates = true;
    Frames(1);
    EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifeCycleTest, ABuildHoldsAwakeBackUntilItEnds) {
    Configured* configured = nullptr;
    GameObject* root = Instantiate([&](Transform* parent) {
        GameObject* o = GameObject::Create("shop", parent);
        configured = o->AddComponent<Configured>();
        configured->price = 250;
        // Still inside the builder, so Awake must not have run although the component exists.
        EXPECT_EQ(configured->seenInAwake, -1);
        return o;
    });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(configured->seenInAwake, 250);
}

TEST_F(LifeCycleTest, ObjectsReparentedUnderAnInactiveParentAreDisabled) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Probe>(&log, "p");
    log.clear();
    // The object's own flag stays true; only the state inherited through the hierarchy changes,
    // and that is enough to disable its behaviours.
    object->transform()->SetParent(hidden->transform());
    EXPECT_EQ(log, (Log{"p.OnDisable"}));
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_TRUE(object->ActiveSelf());
    object->transform()->SetParent(nullptr);
    // Back at the root it is enabled again without a second Awake.
    EXPECT_EQ(log, (Log{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifeCycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>(&log, "victim");
    GameObject* child = GameObject::Create("child", victim->transform());
    child->AddComponent<Probe>(&log, "child");
    GameObject* killer = GameObject::Create("killer");
    auto* destroyer = killer->AddComponent<Destroyer>();
    destroyer->log = &log;
    destroyer->victim = victim;
    // These references turn false once their target is freed. The raw pointers would dangle after
    // the frame and could not be tested.
    ObjectRef<GameObject> victimRef = victim;
    ObjectRef<Probe> childProbe = child->GetComponent<Probe>();
    Engine::SetRenderCallback([&] { log.push_back("render"); });
    log.clear();

    Frames(1);
    // Asked for during Update; still there for the render, gone after it.
    EXPECT_EQ(log, (Log{"victim.Start", "child.Start", "destroy asked", "render", "victim.OnDisable",
                        "child.OnDisable", "victim.OnDestroy", "child.OnDestroy"}));
    // The log above also shows the teardown order: OnDisable runs through the whole tree before
    // the first OnDestroy.
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(victimRef.get(), nullptr);
    EXPECT_FALSE(childProbe);
    // The one root left is the killer.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 1);
}

TEST_F(LifeCycleTest, DestroyMarksTheTreeAtOnceAndRepeatsAreHarmless) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    root->AddComponent<Probe>(&log, "root");
    // The child is asked for first and then falls under its parent's request too. That overlap,
    // the repeated call and the null must not lead to a second teardown, so the log below holds a
    // single OnDestroy.
    GameObject::Destroy(child);
    GameObject::Destroy(root);
    GameObject::Destroy(root);
    GameObject::Destroy(nullptr);
    EXPECT_TRUE(root->IsDestroying());
    EXPECT_TRUE(child->IsDestroying());
    EXPECT_TRUE(root->ActiveInHierarchy()) << "it plays on until the frame ends";
    log.clear();
    Frames(1);
    // Being marked does not stop the frame's normal work: the pending Start still runs before the
    // teardown.
    EXPECT_EQ(log, (Log{"root.Start", "root.OnDisable", "root.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0);
}

TEST_F(LifeCycleTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject* object = GameObject::Create("sleeper");
    object->SetActive(false);
    object->AddComponent<Probe>(&log, "p");
    GameObject::Destroy(object);
    Frames(1);
    // Awake never ran because the object was inactive from the start, so there is nothing for
    // OnDisable or OnDestroy to pair with.
    EXPECT_TRUE(log.empty());
}

TEST_F(LifeCycleTest, OnDestroyMayDestroyOthersAndTheyGoInTheSameFrame) {
    class Chain : public Behaviour {
    public:
        GameObject* next = nullptr;
        // Runs while the frame's destroyed objects are being torn down, so the request arrives
        // after that work has begun and must still be picked up by it.
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>(&log, "b");
    a->AddComponent<Chain>()->next = b;
    ObjectRef<GameObject> bRef = b;
    GameObject::Destroy(a);
    Frames(1);
    EXPECT_FALSE(bRef);
    // Only the last entry matters here: b also logs its Awake, OnEnable, Start and OnDisable on
    // the way.
    EXPECT_EQ(log.back(), "b.OnDestroy");
}

TEST_F(LifeCycleTest, ADisabledBehaviourAwakesButIsNotEnabledNorUpdated) {
    GameObject* object = GameObject::Create("o");
    object->SetActive(false);
    auto* probe = object->AddComponent<Probe>(&log, "p");
    probe->SetEnabled(false);
    probe->logUpdates = true;
    object->SetActive(true);
    // Two frames, so a Start or Update that was merely late would still show up.
    Frames(2);
    EXPECT_EQ(log, (Log{"p.Awake"}));
    EXPECT_FALSE(probe->IsActiveAndEnabled());
}

TEST_F(LifeCycleTest, BehavioursAddedDuringUpdateStartNextFrame) {
    class Spawner : public Behaviour {
    public:
        Log* log = nullptr;
        bool done = false;
        void Update() override {
            // One probe only; without this guard the second frame would add another and its Awake
            // would enter the log.
            if (done) return;
            done = true;
            // The flag is set at once, so a missing late.Update in the first frame means the call
            // was held back, not that it went unlogged.
            gameObject()->AddComponent<Probe>(log, "late")->logUpdates = true;
        }
    };
    GameObject::Create("o")->AddComponent<Spawner>()->log = &log;
    Frames(1);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (Log{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifeCycleTest, PauseNotificationsReachActiveBehavioursAndListeners) {
    GameObject::Create("awake")->AddComponent<Probe>(&log, "on");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Probe>(&log, "off");
    // This probe was awake and enabled before its object was hidden, so its silence below comes
    // from being inactive, not from never having woken.
    hidden->SetActive(false);
    std::vector<bool> heard;
    int token = Engine::AddPauseListener([&](bool paused) { heard.push_back(paused); });
    log.clear();
    Engine::SetApplicationPaused(true);
    Engine::SetApplicationPaused(true);  // no change, no news
    Engine::SetApplicationPaused(false);
    Engine::RemovePauseListener(token);
    // The listener is gone by now but the probe is not: the log gains a third entry while heard
    // stays at two.
    Engine::SetApplicationPaused(true);
    EXPECT_EQ(log, (Log{"on.Pause", "on.Resume", "on.Pause"}));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(LifeCycleTest, ComponentQueriesFollowTheHierarchyAndTheActiveFlags) {
    GameObject* root = GameObject::Create("root");
    GameObject* shown = GameObject::Create("shown", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    GameObject* deep = GameObject::Create("deep", hidden->transform());
    hidden->SetActive(false);
    // The object's own flag is true; it is inactive only through its parent, and the queries must
    // treat it as hidden all the same.
    auto* inHidden = deep->AddComponent<Probe>(&log, "deep");
    auto* inShown = shown->AddComponent<Probe>(&log, "shown");

    // GetComponent looks at the object alone, not at its children.
    EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), inShown);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{inShown}));
    // Passing true includes inactive objects. Results come in hierarchy order, so the probe under
    // the first child precedes the one under the second, although it was added later.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{inShown, inHidden}));
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), inHidden);
    // The upward search begins with the object itself.
    EXPECT_EQ(deep->GetComponentInParent<Probe>(), inHidden);
    EXPECT_EQ(root->GetComponentsInChildren<Behaviour>(true).size(), 2u) << "found through a base class";
    EXPECT_EQ(GameObject::Find("root/shown"), shown);
    EXPECT_EQ(GameObject::Find("shown"), shown);
    EXPECT_EQ(GameObject::Find("deep"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::Find("root/hidden/deep"), nullptr);
}

TEST_F(LifeCycleTest, AChildRescuedFromADyingParentLivesOn) {
    // The parent hands its child to a keeper while it is destroyed, as a pool takes back its items.
    class Giver : public Behaviour {
    public:
        Transform* keeper = nullptr;
        // Needs at least one child. It works because the parent's OnDestroy runs before the
        // child's turn, while the child can still leave the doomed tree.
        void OnDestroy() override { transform()->GetChild(0)->SetParent(keeper); }
    };
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Giver>()->keeper = keeper->transform();
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* probe = child->AddComponent<Probe>(&log, "child");
    ObjectRef<GameObject> parentRef = parent, childRef = child;
    GameObject::Destroy(parent);
    log.clear();
    Frames(1);
    EXPECT_FALSE(parentRef);
    ASSERT_TRUE(childRef);
    EXPECT_EQ(child->transform()->Parent(), keeper->transform());
    // The mark set along with the parent's must be cleared; otherwise the child would still count
    // as dying under its new parent.
    EXPECT_FALSE(child->IsDestroying());
    EXPECT_TRUE(child->ActiveInHierarchy());
    // The child was disabled with the whole tree before the parent's OnDestroy moved it, and
    // joining the active keeper enables it again.
    EXPECT_EQ(log, (Log{"child.Start", "child.OnDisable", "child.OnEnable"})) << "no OnDestroy for the rescued child";
    probe->logUpdates = true;
    log.clear();
    Frames(1);
    // No second Start: the rescued child carries on with its earlier life.
    EXPECT_EQ(log, (Log{"child.Update", "child.LateUpdate"}));
}
