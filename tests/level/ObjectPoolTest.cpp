// The generic pool: where clones go, the single list (stars, coins) and the per-parent lists
// (balls), made over frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Ball.hpp"
#include "level/ObjectPool.hpp"
#include "tests/level/BallWorld.hpp"

using ball_test::BallWorld;
using ball_test::LogCapture;
using platform::GameObject;
using platform::Transform;

namespace {

// Whole log lines are compared, so this text must match the pool's character for character; an
// index outside the parent list adds a suffix to it.
constexpr const char* kMissingParent = "missing parenttransform within custom init type !!!";

// A pool object under a parent of its own, cloning plain objects named "Star".
ObjectPool* MakePool() {
    // The extra parent keeps Sibling apart from Root: with the pool at the top of the scene, both
    // would give a clone without a parent.
    GameObject* parent = GameObject::Create("PoolParent");
    ObjectPool* pool = GameObject::Create("Pool", parent->transform())->AddComponent<ObjectPool>();
    pool->pooledObject = [](Transform* under) { return GameObject::Create("Star", under); };
    return pool;
}

}  // namespace

TEST(ObjectPool, EachInitTypePlacesItsCloneOrLogsWhyItMadeNone) {
    BallWorld world;
    ObjectPool* pool = MakePool();
    GameObject* custom = GameObject::Create("Custom");
    Transform* poolParent = pool->transform()->Parent();
    struct Case {
        const char* name;
        InitType type;
        bool customParentSet;
        bool makes;
        Transform* parent;
        std::string error;
    };
    // The custom parent is set even for types that do not use it, which shows that only Custom
    // looks at it. Two and a value outside the enum end in the same error and make nothing.
    const Case cases[] = {
        {"Root", InitType::Root, true, true, nullptr, ""},
        {"Sibling", InitType::Sibling, true, true, poolParent, ""},
        {"Child", InitType::Child, true, true, pool->transform(), ""},
        {"Custom", InitType::Custom, true, true, custom->transform(), ""},
        {"Custom without its parent", InitType::Custom, false, false, nullptr, kMissingParent},
        {"Two", InitType::Two, true, false, nullptr, "whatttttttt !!!"},
        {"out of range", InitType(9), true, false, nullptr, "whatttttttt !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps earlier errors out of the comparison, which expects
        // exactly one line on failure and none on success.
        LogCapture log;
        pool->initType = c.type;
        pool->parentTransform = c.customParentSet ? custom : nullptr;
        GameObject* made = pool->initOneMore();
        ASSERT_EQ(made != nullptr, c.makes);
        if (made) {
            EXPECT_EQ(made->Name(), "Star");
            EXPECT_EQ(made->transform()->Parent(), c.parent);
            EXPECT_TRUE(made->ActiveSelf());
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_EQ(log.lines, std::vector<std::string>{c.error});
        }
    }
}

TEST(ObjectPool, APerParentCloneNeedsItsParent) {
    BallWorld world;
    ObjectPool* pool = MakePool();
    GameObject* first = GameObject::Create("Holder0");
    GameObject* gone = GameObject::Create("Holder1");
    pool->parentTransformLst = {first, gone};
    GameObject::Destroy(gone);
    // The frame lets the destruction take effect, so the list still has two entries but the second
    // refers to an object that is gone.
    world.h.RunFrames(1);

    LogCapture log;
    GameObject* made = pool->initOneMore(0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->Parent(), first->transform());
    // Index 1 is inside the list but its holder is gone, so the plain message is logged; 2 and -1
    // are outside the list and are logged with the index.
    EXPECT_EQ(pool->initOneMore(1), nullptr);
    EXPECT_EQ(pool->initOneMore(2), nullptr);
    EXPECT_EQ(pool->initOneMore(-1), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{kMissingParent, std::string(kMissingParent) + " index: 2",
                                                   std::string(kMissingParent) + " index: -1"}));
}

TEST(ObjectPool, TheSingleListHandsOutHiddenObjectsInOrderAndGrowsWhenAllAreOut) {
    BallWorld world;
    ObjectPool* pool = MakePool();
    pool->pooledAmount = 3;
    pool->initPool();
    ASSERT_EQ(pool->PooledObjectLst().size(), 3u);
    for (const auto& object : pool->PooledObjectLst()) {
        EXPECT_FALSE(object->ActiveSelf());
        // The init type was left at its default, which puts clones under the pool itself.
        EXPECT_EQ(object->transform()->Parent(), pool->transform());
    }
    GameObject* a = pool->GetPooledObject();
    EXPECT_EQ(a, pool->PooledObjectLst()[0].get());
    // An object counts as free while it is inactive, so a caller that does not show it before
    // asking again gets the same one twice.
    EXPECT_EQ(pool->GetPooledObject(), a) << "handing out does not show it: the caller does";
    a->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject(), pool->PooledObjectLst()[1].get());
    pool->PooledObjectLst()[1]->SetActive(true);
    pool->PooledObjectLst()[2]->SetActive(true);
    a->SetActive(false);
    // The search starts at the front each time: slots 1 and 2 are still out, so the hidden slot 0
    // is found.
    EXPECT_EQ(pool->GetPooledObject(), a) << "an object put back is the first free again";

    a->SetActive(true);
    // All three are shown now, so the pool makes a fourth, appends it and hands it out hidden like
    // the others.
    GameObject* grown = pool->GetPooledObject();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pool->PooledObjectLst().size(), 4u);
    EXPECT_EQ(pool->PooledObjectLst()[3].get(), grown);
    EXPECT_FALSE(grown->ActiveSelf());

    grown->SetActive(true);
    pool->willGrow = false;
    // With growth off and all four shown there is nothing to give, so callers must be ready for
    // null.
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(pool->PooledObjectLst().size(), 4u);
    // An object hidden only through its parent counts as free too.
    pool->gameObject()->SetActive(false);
    // Slot 0 was never hidden itself, so the search must go by whether an object is active in the
    // scene, not by its own flag.
    EXPECT_EQ(pool->GetPooledObject(), pool->PooledObjectLst()[0].get());
}

TEST(ObjectPool, PerParentListsAreMadeTwoHundredAFrame) {
    BallWorld world;
    ObjectPool* pool = MakePool();
    pool->pooledObject = level::CreateBall;
    GameObject* holders[] = {GameObject::Create("Holder0"), GameObject::Create("Holder1")};
    pool->parentTransformLst = {holders[0], holders[1]};
    pool->pooledAmount = 450;
    auto made = [&] { return holders[0]->transform()->ChildCount() + holders[1]->transform()->ChildCount(); };

    platform::SequenceHandle run = pool->StartSequence(pool->asyncInitPoolLst());
    // Starting the sequence runs it up to its first wait, so one ball exists before any frame has
    // passed.
    std::vector<int> perFrame{made()};
    // The cap of 20 entries ends the loop even if the sequence never finishes.
    while (pool->IsSequenceRunning(run) && perFrame.size() < 20) {
        int before = made();
        world.h.RunFrames(1);
        perFrame.push_back(made() - before);
    }
    // The first object of each list, then 200 a frame; the next list starts in the frame that
    // ends the one before.
    EXPECT_EQ(perFrame, (std::vector<int>{1, 200, 200, 49 + 1, 200, 200, 49}));
    ASSERT_EQ(pool->AllPooledObjectLst().size(), 2u);
    for (int h = 0; h < 2; ++h) {
        const auto& list = pool->AllPooledObjectLst()[h];
        ASSERT_EQ(list.size(), 450u);
        for (const auto& object : list) {
            // Lists keep the order of parentTransformLst, so list h belongs to holder h.
            ASSERT_EQ(object->transform()->Parent(), holders[h]->transform());
            ASSERT_FALSE(object->ActiveSelf());
            ASSERT_FALSE(object->GetComponent<Ball>()->IsDirty);
        }
    }
}

TEST(ObjectPool, GetBallFromPoolHandsOutEachBallOnceAndGrowsAFullList) {
    BallWorld world;
    ObjectPool* pool = MakePool();
    pool->pooledObject = level::CreateBall;
    GameObject* holder = GameObject::Create("Holder0");
    pool->parentTransformLst = {holder};
    pool->pooledAmount = 3;
    pool->StartSequence(pool->asyncInitPoolLst());
    // Two frames are enough for three balls: one is made at the start and the other two fit in the
    // first frame's share.
    world.h.RunFrames(2);
    ASSERT_EQ(pool->AllPooledObjectLst().size(), 1u);
    // A reference, so the growth below shows up in this list; a copy would stay at three.
    const auto& list = pool->AllPooledObjectLst()[0];
    ASSERT_EQ(list.size(), 3u);

    // A dirty ball is skipped even when another one before it is handed out later.
    list[1]->GetComponent<Ball>()->IsDirty = true;
    // Here the pool marks the ball dirty as it hands it out, unlike GetPooledObject, so the next
    // call moves on without the caller showing anything. Slot 1 is already dirty, which makes slot
    // 2 the second answer.
    EXPECT_EQ(pool->GetBallFromPool(0), list[0].get());
    EXPECT_EQ(pool->GetBallFromPool(0), list[2].get());
    for (const auto& object : list) EXPECT_TRUE(object->GetComponent<Ball>()->IsDirty);

    GameObject* grown = pool->GetBallFromPool(0);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].get(), grown);
    EXPECT_FALSE(grown->ActiveSelf());
    EXPECT_EQ(grown->transform()->Parent(), holder->transform());
    // The new ball is marked as well; otherwise the next call would hand it out a second time.
    EXPECT_TRUE(grown->GetComponent<Ball>()->IsDirty);

    pool->willGrow = false;
    // All four balls are dirty and growth is off, so the answer is null and the list keeps its
    // size.
    EXPECT_EQ(pool->GetBallFromPool(0), nullptr);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(pool->GetBallFromPool(1), nullptr) << "no such parent";
}
