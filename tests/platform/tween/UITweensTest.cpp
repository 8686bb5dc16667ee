/*
 * Checks the shortcuts that tween colours, fill, anchored position and camera size directly on
 * components. The fixture gives each test a fresh element with a rectangle and an image; a test
 * starts a tween on one of them, advances time and reads the property back. Tweens made this way
 * are found through the game object that owns the component, so killing or completing by that
 * object reaches them.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/TweenSupport.hpp"

namespace {

using platform::Ease;
using platform::GameObject;

class UITweensTest : public tween_test::TweenFixture {
protected:
    void SetUp() override {
        element = GameObject::Create("warning");
        rect = element->AddComponent<platform::RectTransform>();
        image = element->AddComponent<platform::Image>();
    }
    GameObject* element = nullptr;
    platform::RectTransform* rect = nullptr;
    platform::Image* image = nullptr;
};

TEST_F(UITweensTest, FadeChangesOnlyAlphaColourChangesAll) {
    image->color = {1.0f, 0.5f, 0.0f, 0.0f};
    platform::DOFade(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(2, 0.25f);
    // Alpha is half-way from 0 to 1, while the other three channels keep the values set above.
    EXPECT_EQ(image->color, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    // The fade has 0.5 s left and would go on writing alpha alongside the colour tween, so it is
    // ended first.
    platform::KillTweens(element);
    platform::DOColor(image, {0.0f, 0.0f, 1.0f, 1.0f}, 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    // Starts from the half-faded colour: alpha goes from 0.5 to 1 and shows 0.75 half-way.
    EXPECT_EQ(image->color, glm::vec4(0.5f, 0.25f, 0.5f, 0.75f));

    auto* label = element->AddComponent<platform::TextMesh>();
    platform::DOFade(label, 0.0f, 0.5f);
    Step(2, 0.25f);
    EXPECT_EQ(label->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST_F(UITweensTest, AnEndlessYoyoFadeLoopsUntilItsObjectsTweensAreKilled) {
    image->color.a = 1.0f;
    platform::DOFade(image, 0.2f, 0.8f).SetLoops(-1, platform::LoopType::Yoyo).SetEase(Ease::Linear);
    Step(4, 0.4f);  // two loops: back at 1
    // 0.4 and 0.2 have no exact binary form, so these checks allow a small error.
    EXPECT_NEAR(image->color.a, 1.0f, 1e-5f);
    Step(1, 0.4f);
    EXPECT_NEAR(image->color.a, 0.6f, 1e-5f);
    EXPECT_EQ(platform::KillTweens(element), 1);
    Step(1, 0.4f);
    EXPECT_NEAR(image->color.a, 0.6f, 1e-5f);
}

TEST_F(UITweensTest, FillAndAnchoredPosition) {
    image->fillAmount = 0.0f;
    platform::DOFillAmount(image, 0.9f, 0.5f);
    rect->SetAnchoredPosition({30.0f, 200.0f});
    // A coin copy: 100 units down, three yo-yo loops, ends 100 lower.
    platform::DOAnchorPos(rect, {0.0f, -100.0f}, 0.5f).SetRelative().SetLoops(3, platform::LoopType::Yoyo);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.9f);
    // Relative to (30, 200) the first loop ends at y = 100, the second is back at 200, and the
    // third, being odd, ends at 100 again.
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30.0f, 100.0f));
    Step(1, 0.5f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30.0f, 200.0f));
    Step(1, 0.5f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30.0f, 100.0f));

    // Two tweens write the same position in the same frames. Each may change only its own axis, or
    // one would undo the other.
    platform::DOAnchorPosX(rect, -70.0f, 0.25f);
    platform::DOAnchorPosY(rect, 0.0f, 0.25f);
    Step(1, 0.25f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-70.0f, 0.0f));
}

TEST_F(UITweensTest, OrthographicSizeOfTwoCamerasTogether) {
    auto* zoo = GameObject::Create("zoo camera")->AddComponent<platform::Camera>();
    auto* overlay = GameObject::Create("overlay camera")->AddComponent<platform::Camera>();
    zoo->orthographicSize = overlay->orthographicSize = 7.0f;
    platform::DOOrthoSize(zoo, 5.0f, 0.4f);
    platform::DOOrthoSize(overlay, 5.0f, 0.4f);
    Step(1, 0.2f);
    EXPECT_FLOAT_EQ(zoo->orthographicSize, 5.5f);  // out-quad: 3/4 of the way at half time
    // Completing by one camera's object must reach that camera's tween only, hence the count of 1.
    EXPECT_EQ(platform::CompleteTweens(overlay->gameObject()), 1);
    EXPECT_FLOAT_EQ(overlay->orthographicSize, 5.0f);
    // Without a camera no tween is made, and the handle that comes back is inactive.
    EXPECT_EQ(platform::DOOrthoSize(nullptr, 1.0f, 1.0f).IsActive(), false);
}

}  // namespace
