// The staggered pop-in of a page's elements, timed in simulated seconds.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "menus/kit/PageShowAnimation.hpp"
#include "platform/frame/Time.hpp"
#include "platform/tween/Ease.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;

namespace {

// Plays the pop-in on a backdrop with three child elements and samples their scales after each
// frame, turning the samples into start and rest times. The state right after the call is checked
// first, since the starting pose has to be in place before any frame runs. The variant with a
// backdrop holds the elements back until it has opened; the variant without one starts them at
// once.
constexpr float kFrame = 1.0f / 60.0f;

// Per element: when it first grew, when it came to rest at scale 1, and its largest scale.
struct Growth {
    // Negative means not seen yet, so that the first matching frame is kept and later ones do not
    // overwrite it.
    float started = -1.0f;
    float rested = -1.0f;
    float largest = 0.0f;
};

class PageShowAnimationTest : public menu_test::CanvasSceneTest {
protected:
    void SetUp() override {
        CanvasSceneTest::SetUp();
        background_ = menu_test::Element("Backdrop", canvas_->transform());
        // An uneven scale shows that the opening starts from and returns to the backdrop's own y
        // of 0.5 instead of forcing it to 1.
        background_->transform()->localScale = {1.0f, 0.5f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            elements_.push_back(menu_test::Element("Item" + std::to_string(i), background_->transform()));
        }
    }
    // Runs `seconds` frame by frame, noting each element's growth from the time the pop-in began.
    std::vector<Growth> watch(float seconds) {
        std::vector<Growth> growth(elements_.size());
        const float begun = platform::Time::time();
        // Events are noticed at the end of a frame, so a time can be late by up to a frame; the
        // checks allow two.
        while (platform::Time::time() - begun < seconds) {
            harness_->RunFrames(1);
            const float t = platform::Time::time() - begun;
            for (size_t i = 0; i < elements_.size(); ++i) {
                const float s = elements_[i]->transform()->localScale.x;
                if (s > 0.0f && growth[i].started < 0.0f) growth[i].started = t;
                // Out-back passes 1 on its way to the overshoot, so exact equality is what marks
                // rest; a test for at least 1 would note the time too early.
                if (s == 1.0f && growth[i].rested < 0.0f) growth[i].rested = t;
                growth[i].largest = std::max(growth[i].largest, s);
            }
        }
        return growth;
    }

    GameObject* background_ = nullptr;
    std::vector<GameObject*> elements_;
};

TEST_F(PageShowAnimationTest, TheBackdropOpensSidewaysThenTheElementsPopInOneByOne) {
    PageShowAnimation::PlayShowPage(background_, elements_, [] { FAIL() << "the callback is never run"; });
    EXPECT_TRUE(background_->ActiveSelf());
    EXPECT_EQ(background_->transform()->localScale, glm::vec3(0.0f, 0.5f, 1.0f)) << "only x closes";
    for (GameObject* element : elements_) {
        EXPECT_FALSE(element->ActiveSelf());
        EXPECT_EQ(element->transform()->localScale, glm::vec3(0.0f));
    }
    // Half of the 0.3 s opening, which is why the easing is evaluated at 0.5 below.
    harness_->RunSeconds(0.15);
    // Told no easing, the backdrop uses the default one.
    EXPECT_NEAR(background_->transform()->localScale.x, platform::Evaluate(platform::DefaultEase(), 0.5f), 0.02f);
    EXPECT_FALSE(elements_[0]->ActiveSelf());

    // Watching begins 0.15 s after the call, so that much is added back to the times. The last
    // element starts at 0.5 s from the call, read here as 0.35, and rests at 0.7 s, read as 0.55.
    std::vector<Growth> growth = watch(1.5f);
    EXPECT_EQ(background_->transform()->localScale, glm::vec3(1.0f, 0.5f, 1.0f));
    for (size_t i = 0; i < elements_.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_TRUE(elements_[i]->ActiveSelf());
        // From the call: 0.3 s of backdrop, then 0.1 s per element before it, then 0.2 s of growth.
        EXPECT_NEAR(growth[i].started + 0.15f, 0.3f + 0.1f * i, 2 * kFrame);
        EXPECT_NEAR(growth[i].rested + 0.15f, 0.5f + 0.1f * i, 2 * kFrame);
        EXPECT_GT(growth[i].largest, 1.05f) << "out-back overshoots before it rests";
        EXPECT_EQ(elements_[i]->transform()->localScale, glm::vec3(1.0f));
    }
}

TEST_F(PageShowAnimationTest, WithoutBackdropTheElementsStayActiveAndPopInAtOnce) {
    // Here the elements are hidden by zero scale alone and stay active, whereas with a backdrop
    // they are inactive until their turn.
    PageShowAnimation::PlayShowPage(elements_, [] { FAIL() << "the callback is never run"; });
    for (GameObject* element : elements_) {
        EXPECT_TRUE(element->ActiveSelf());
        EXPECT_EQ(element->transform()->localScale, glm::vec3(0.0f));
    }
    std::vector<Growth> growth = watch(1.0f);
    for (size_t i = 0; i < elements_.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_NEAR(growth[i].started, 0.1f * i, 2 * kFrame);
        EXPECT_NEAR(growth[i].rested, 0.2f + 0.1f * i, 2 * kFrame);
    }
}

// The instance is empty until a component is added, and a second component must not replace the
// first.
TEST_F(PageShowAnimationTest, TheFirstHelperObjectIsTheInstance) {
    EXPECT_EQ(PageShowAnimation::Instance(), nullptr);
    auto* first = GameObject::Create("Helper1")->AddComponent<PageShowAnimation>();
    GameObject::Create("Helper2")->AddComponent<PageShowAnimation>();
    EXPECT_EQ(PageShowAnimation::Instance(), first);
}

}  // namespace
