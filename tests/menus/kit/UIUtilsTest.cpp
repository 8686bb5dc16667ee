// The flight of reward icons to a counter: what is paid at each arrival, when the icons arrive,
// where they start and land, and the bad inputs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menus/kit/UIUtils.hpp"
#include "platform/frame/Time.hpp"
#include "platform/ui/Image.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;
using platform::RectTransform;

namespace {

// Sends coins from around the canvas centre to a counter in a header bar and records what the
// callbacks receive and when. FlyDiamond calls the factory for its icons, pays part of the reward
// through the step callback at each arrival and calls the completion callback once at the end.
// Icons become siblings of the counter with the same anchors, so their anchored positions can be
// compared directly with the counter's. The last two tests cover calls that end without any
// flight.
constexpr float kFrame = 1.0f / 60.0f;

class FlyDiamondTest : public menu_test::CanvasSceneTest {
protected:
    void SetUp() override {
        CanvasSceneTest::SetUp();
        makeCounter();
    }
    // Kept apart from SetUp because StartCanvasScene replaces the whole scene; header_ and target_
    // then point into the old one until this runs again.
    void makeCounter() {
        // The coin counter sits top-right in a header bar anchored to the top of the screen.
        header_ = menu_test::Element("Header", canvas_->transform(), {1080.0f, 200.0f});
        auto* headerRect = header_->GetComponent<RectTransform>();
        // Anchored to the top edge, the bar is 200 high with its centre 100 below that edge, so it
        // fills the top 200 units.
        headerRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        headerRect->SetAnchoredPosition({0.0f, -100.0f});
        target_ = menu_test::Element("CoinCounter", header_->transform(), {150.0f, 80.0f});
        auto* targetRect = target_->GetComponent<RectTransform>();
        // Anchors that differ from an element's usual ones make the flight prove that it converts
        // positions: the same numbers under centre anchors would be another place.
        targetRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        targetRect->SetAnchoredPosition({-120.0f, 0.0f});
    }
    static GameObject* makeCoin(platform::Transform* parent) {
        GameObject* coin = menu_test::Element("Coin", parent, {64.0f, 64.0f});
        coin->AddComponent<platform::Image>();
        return coin;
    }
    // The icons flying now (those not yet destroyed).
    std::vector<GameObject*> flying() const {
        std::vector<GameObject*> icons;
        for (int i = 0; i < header_->transform()->ChildCount(); ++i) {
            GameObject* child = header_->transform()->GetChild(i)->GetGameObject();
            if (child->Name() == "Coin" && !child->IsDestroying()) icons.push_back(child);
        }
        return icons;
    }

    GameObject* header_ = nullptr;
    GameObject* target_ = nullptr;
};

TEST_F(FlyDiamondTest, TheStepsAddUpToTheRewardAndTheLastArrivalCarriesTheRest) {
    // Each arrival pays the reward divided by the icon count, rounded down, and the last adds the
    // remainder: 151 over 10 gives nine times 15, which is 135, and then 16. With 2 over 3 the
    // share is 0, so the last icon pays both.
    const struct {
        int icons;
        int reward;
        std::vector<int> steps;
    } cases[] = {
        {10, 151, {15, 15, 15, 15, 15, 15, 15, 15, 15, 16}},
        {4, 100, {25, 25, 25, 25}},
        {3, 2, {0, 0, 2}},
        {1, 7, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + " over " + std::to_string(c.icons));
        // Each case gets a fresh world, so no icon or tween of the case before can add to its
        // counts.
        StartCanvasScene();
        makeCounter();
        std::vector<int> steps;
        int completes = 0;
        KLOV::UIUtils::FlyDiamond(
            makeCoin, target_, c.icons, c.reward, [&](int n) { steps.push_back(n); },
            [&] {
                EXPECT_EQ(int(steps.size()), c.icons) << "the last step comes first";
                ++completes;
            });
        // Ten icons need about 2.6 s for the last arrival, so 3.5 s covers the longest case.
        harness_->RunSeconds(3.5);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, 1);
        EXPECT_TRUE(flying().empty());
    }
}

TEST_F(FlyDiamondTest, IconsStartScatteredAndClearThenLandOnTheCounterInTurn) {
    std::vector<float> arrivals;
    std::vector<glm::vec2> landings;
    // The first two icons arrive in the same frame, so the second callback still finds the first
    // icon as a child; remembering instance ids keeps its landing from being noted twice.
    std::set<uint64_t> landed;
    const glm::vec2 counter = target_->GetComponent<RectTransform>()->AnchoredPosition();
    const float began = platform::Time::time();
    KLOV::UIUtils::FlyDiamond(
        makeCoin, target_, 10, 151,
        [&](int) {
            arrivals.push_back(platform::Time::time() - began);
            // The arriving icon goes at the end of this frame; it stands on the counter now.
            for (int i = 0; i < header_->transform()->ChildCount(); ++i) {
                GameObject* child = header_->transform()->GetChild(i)->GetGameObject();
                if (child->Name() == "Coin" && child->IsDestroying() && landed.insert(child->InstanceId()).second)
                    landings.push_back(child->GetComponent<RectTransform>()->AnchoredPosition());
            }
        },
        nullptr);

    std::vector<GameObject*> icons = flying();
    // Stops the test on a wrong count, because icons[9] is read further down.
    ASSERT_EQ(icons.size(), 10u);
    const RectTransform* targetRect = target_->GetComponent<RectTransform>();
    for (GameObject* icon : icons) {
        const auto* rect = icon->GetComponent<RectTransform>();
        EXPECT_EQ(icon->transform()->Parent(), header_->transform()) << "beside the counter";
        EXPECT_EQ(rect->AnchorMin(), targetRect->AnchorMin());
        EXPECT_EQ(rect->AnchorMax(), targetRect->AnchorMax());
        // On screen still where it was scattered: within (200, 50) of the canvas centre.
        const glm::vec3 onCanvas = canvas_->transform()->InverseTransformPoint(icon->transform()->Position());
        // The small excess over 200 and 50 absorbs rounding from the change of parent and back to
        // canvas space.
        EXPECT_LE(std::abs(onCanvas.x), 200.001f);
        EXPECT_LE(std::abs(onCanvas.y), 50.001f);
        EXPECT_EQ(icon->GetComponent<platform::Image>()->color.a, 0.0f);
    }
    // The fade-ins follow one another: the first is clear until 0.5 s, opaque at 1 s; the last
    // starts at 0.95 s.
    harness_->RunSeconds(0.9);
    // At 0.9 s the first icon is 0.4 s into its 0.5 s fade, while the last waits for 0.5 + 9 *
    // 0.05 = 0.95 s.
    EXPECT_GT(icons[0]->GetComponent<platform::Image>()->color.a, 0.5f);
    EXPECT_EQ(icons[9]->GetComponent<platform::Image>()->color.a, 0.0f);
    harness_->RunSeconds(0.6);
    EXPECT_EQ(icons[0]->GetComponent<platform::Image>()->color.a, 1.0f);
    // At 1.5 s no icon has arrived, so the pointers in icons were still valid for the reads above.
    EXPECT_TRUE(arrivals.empty());

    harness_->RunSeconds(1.5);
    ASSERT_EQ(arrivals.size(), 10u);
    // 1.5 s of bobbing and 0.7 s of flight after each icon's delay: 0, 0, 0.05, ... 0.4 s.
    for (size_t i = 0; i < arrivals.size(); ++i) {
        // Icons 0 and 1 share a delay of 0 and icon 9 has 0.4 s, arriving at 2.6 s. The case for i
        // < 2 also keeps i - 1 from wrapping round at 0, as i is unsigned.
        const float delay = i < 2 ? 0.0f : 0.05f * float(i - 1);
        EXPECT_NEAR(arrivals[i], 2.2f + delay, 2 * kFrame) << "arrival " << i;
    }
    ASSERT_EQ(landings.size(), 10u);
    for (const glm::vec2& at : landings) {
        EXPECT_NEAR(at.x, counter.x, 0.01f);
        EXPECT_NEAR(at.y, counter.y, 0.01f);
    }
}

TEST_F(FlyDiamondTest, AnIconTemplateThatIsNoInterfaceElementOnlyCompletes) {
    int steps = 0;
    int completes = 0;
    // Capture has to start before the call, because the message is written during it.
    testing::internal::CaptureStderr();
    KLOV::UIUtils::FlyDiamond([](platform::Transform* parent) { return GameObject::Create("Coin", parent); }, target_,
                              5, 50, [&](int) { ++steps; }, [&] { ++completes; });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not an interface element"), std::string::npos);
    EXPECT_EQ(completes, 1);
    // Long enough for a normal flight of five icons to end, so a late step or a second completion
    // would show up.
    harness_->RunSeconds(3.0);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(GameObject::Find("Canvas/Coin"), nullptr) << "the copy made to look at is gone";
}

TEST_F(FlyDiamondTest, NoIconsPayTheWholeRewardAtOnce) {
    std::vector<int> steps;
    int completes = 0;
    KLOV::UIUtils::FlyDiamond(makeCoin, target_, 0, 40, [&](int n) { steps.push_back(n); }, [&] { ++completes; });
    // Checked without running a frame: both callbacks come within the call, and the count of 0 is
    // never used to share out the reward.
    EXPECT_EQ(steps, std::vector<int>{40});
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(flying().empty());
}

}  // namespace
