// The attention-drawing button: where its decorations start, how they move, and Stop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "menus/kit/ButtonScaleAni.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "tests/menus/kit/MenuTestScene.hpp"

using platform::GameObject;

namespace {

// Builds a button with three decorations and leaves Init to each test, so a test can first swap a
// picture or drop a decoration. The light and the overlay are children of the button and move in
// its space; the badge hangs from the canvas, so its place has to be worked out from the button's
// position and size.
class ButtonScaleAniTest : public menu_test::CanvasSceneTest {
protected:
    void SetUp() override {
        CanvasSceneTest::SetUp();
        // A 400 x 200 button at (100, 50); the light streak (100 wide) and the overlay inside it,
        // the badge beside it.
        button_ = menu_test::MakeButton("Zoo", canvas_->transform(), {100.0f, 50.0f}, nullptr, {400.0f, 200.0f})
                      ->gameObject();
        light_ = menu_test::Element("Light", button_->transform(), {100.0f, 200.0f}, {0.0f, 30.0f});
        overlay_ = menu_test::Element("Overlay", button_->transform(), {400.0f, 200.0f});
        badge_ = menu_test::Element("Badge", canvas_->transform(), {80.0f, 80.0f});
        badge_->AddComponent<platform::Image>();
        // Hidden here so that finding them active later proves Init switched them on.
        light_->SetActive(false);
        badge_->SetActive(false);
        ani_ = button_->AddComponent<ButtonScaleAni>();
        ani_->_light = light_->AddComponent<platform::Image>();
        ani_->_up = badge_;
        ani_->secondColorImage = overlay_->AddComponent<platform::Image>();
        // Two blank sprites are enough, because the tests compare only which object the badge
        // holds.
        ani_->upSpriteLst = {std::make_shared<platform::Sprite>(), std::make_shared<platform::Sprite>()};
    }
    float scale() const { return button_->transform()->localScale.x; }
    glm::vec3 lightAt() const { return light_->transform()->localPosition; }
    float badgeY() const { return badge_->transform()->localPosition.y; }
    float overlayAlpha() const { return ani_->secondColorImage->color.a; }

    GameObject* button_ = nullptr;
    GameObject* light_ = nullptr;
    GameObject* overlay_ = nullptr;
    GameObject* badge_ = nullptr;
    ButtonScaleAni* ani_ = nullptr;
};

TEST_F(ButtonScaleAniTest, InitPlacesTheDecorationsAndStartsEveryMotion) {
    ani_->Init(1);
    EXPECT_NE(button_->GetComponent<platform::Mask>(), nullptr) << "the light is clipped to the button";
    EXPECT_TRUE(light_->ActiveSelf());
    EXPECT_TRUE(badge_->ActiveSelf());
    // The streak's own height from SetUp, which the sweep has to keep while only x changes.
    EXPECT_EQ(ani_->_y, 30.0f);
    // d = half the button (200) + half the light (50).
    EXPECT_EQ(lightAt(), glm::vec3(-250.0f, 30.0f, 0.0f));
    // The badge at the button's top-right: (100 + 200 - 60, 50 + 100 - 5).
    EXPECT_EQ(ani_->upDefaultPos, glm::vec3(240.0f, 145.0f, 0.0f));
    EXPECT_EQ(badge_->transform()->localPosition, ani_->upDefaultPos);
    EXPECT_EQ(badge_->GetComponent<platform::Image>()->sprite, ani_->upSpriteLst[1]);
    EXPECT_EQ(ani_->secondColorImage->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(scale(), 0.95f);

    harness_->RunSeconds(0.25);
    EXPECT_NEAR(overlayAlpha(), 0.5f, 0.02f) << "linear fade";
    // In-quint: the streak has hardly left the left edge a quarter of the way through.
    EXPECT_NEAR(lightAt().x, -250.0f + 500.0f * std::pow(0.25f, 5.0f), 0.5f);
    // Half a second is one full leg for the scale, badge and overlay but only half of the streak's
    // sweep: 500 * 0.5^5 is about 15.6, so x is near -234.4.
    harness_->RunSeconds(0.25);
    EXPECT_NEAR(scale(), 1.05f, 0.005f);
    EXPECT_NEAR(badgeY(), 160.0f, 0.2f);
    EXPECT_NEAR(overlayAlpha(), 1.0f, 0.02f);
    EXPECT_NEAR(lightAt().x, -250.0f + 500.0f * std::pow(0.5f, 5.0f), 1.0f);
    harness_->RunSeconds(0.5);
    // Yo-yo: back where they began; the streak is at the right edge and starts over.
    EXPECT_NEAR(scale(), 0.95f, 0.005f);
    EXPECT_NEAR(badgeY(), 145.0f, 0.2f);
    EXPECT_NEAR(overlayAlpha(), 0.0f, 0.02f);
    // A quarter into the second sweep x is about -249.5 again. A streak running back the way it
    // came would be near -131, so the bound tells a restart from a yo-yo.
    harness_->RunSeconds(0.25);
    EXPECT_LT(lightAt().x, -240.0f) << "the streak sweeps again from the left";
    EXPECT_EQ(lightAt().y, 30.0f);
}

// The list holds two sprites, so 2 is the first index past its end. Calling Init without an
// argument must keep the picture as well, while 0 replaces it.
TEST_F(ButtonScaleAniTest, ABadgePictureOutsideTheListLeavesThePicture) {
    auto own = std::make_shared<platform::Sprite>();
    badge_->GetComponent<platform::Image>()->sprite = own;
    ani_->Init(2);
    EXPECT_EQ(badge_->GetComponent<platform::Image>()->sprite, own);
    ani_->Init();
    EXPECT_EQ(badge_->GetComponent<platform::Image>()->sprite, own);
    ani_->Init(0);
    EXPECT_EQ(badge_->GetComponent<platform::Image>()->sprite, ani_->upSpriteLst[0]);
}

TEST_F(ButtonScaleAniTest, StopEndsEveryMotionAndClearsTheDecorations) {
    ani_->Init(0);
    // Stops in the middle of the motions, so the values checked below come from Stop's own reset
    // and not from a leg that happened to end there.
    harness_->RunSeconds(0.3);
    ani_->Stop();
    EXPECT_FALSE(platform::IsTweening(button_));
    EXPECT_FALSE(platform::IsTweening(light_));
    EXPECT_FALSE(platform::IsTweening(badge_));
    EXPECT_FALSE(platform::IsTweening(overlay_));
    EXPECT_FALSE(light_->ActiveSelf());
    EXPECT_FALSE(badge_->ActiveSelf());
    EXPECT_EQ(ani_->secondColorImage->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // Rest is the plain size 1, not the 0.95 from which Init starts the pulse.
    EXPECT_EQ(scale(), 1.0f);
    // A motion that outlived Stop would change the scale again within this time.
    harness_->RunSeconds(0.5);
    EXPECT_EQ(scale(), 1.0f);
    // Init again starts afresh: one set of motions, not two.
    ani_->Init(0);
    // The count returned is the number of motions ended on the button: the scale pulse alone. One
    // left over from the first Init would make it 2.
    EXPECT_EQ(platform::KillTweens(button_), 1);
}

TEST_F(ButtonScaleAniTest, AButtonWithoutDecorationsOnlyBreathes) {
    // Only the references go; the objects stay in the scene, still hidden from SetUp, so the
    // checks below can show that nothing woke them.
    ani_->_light.reset();
    ani_->_up.reset();
    ani_->secondColorImage.reset();
    ani_->Init(1);
    harness_->RunSeconds(0.5);
    EXPECT_NEAR(scale(), 1.05f, 0.005f);
    EXPECT_FALSE(light_->ActiveSelf());
    EXPECT_FALSE(badge_->ActiveSelf());
    // Stop has to cope with the missing decorations too, and still restore the size.
    ani_->Stop();
    EXPECT_EQ(scale(), 1.0f);
}

}  // namespace
