/*
 * Drives the colour bar through HudWorld, whose driver starts at 10 shots with colours 1 and 2,
 * and reads back the counter text, the ball objects and their materials. While the page is shown,
 * the driver's setters reach the bar as events; while it is hidden, the bar keeps its old picture
 * until Show repaints it from the driver's stored values.
 */
#include <gtest/gtest.h>

#include "level/SkinController.hpp"
#include "tests/hud/HudWorld.hpp"
#include "tests/support/VectorCompare.hpp"

using namespace platform;
using hud_test::HudWorld;

TEST(ColourBar, ShowingTheLevelPaintsTheCounterAndBothBallsFromTheDriver) {
    HudWorld w;
    // Set while the page is still hidden, so the values checked below come from the repaint on
    // Show, not from events.
    w.driver.Set(10, 3, 4);
    w.page->Show();
    EXPECT_EQ(w.counter->text, "X10");
    EXPECT_TRUE(w.counter->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(w.currentBall->ActiveInHierarchy());
    EXPECT_TRUE(w.nextBall->ActiveInHierarchy());
    EXPECT_FALSE(w.effect->ActiveSelf());
    EXPECT_EQ(w.currentBall->transform()->localPosition, UIColorController::kCurrentBallPos);
    EXPECT_EQ(w.nextBall->transform()->localPosition, UIColorController::kNextBallPos);
    EXPECT_EQ(w.SlotMaterial(SkinController::CurrentBallSlot), w.MaterialOf(3));
    EXPECT_EQ(w.SlotMaterial(SkinController::NextBallSlot), w.MaterialOf(4));
    EXPECT_EQ(w.bar->currentColorId, 3);
    EXPECT_EQ(w.bar->nextColorId, 4);
}

TEST(ColourBar, AShotSlidesTheNextBallIntoTheCurrentSlotInATenthOfASecond) {
    HudWorld w;
    w.page->Show();
    // The skin controller rebuilds the slot models on its first frame. The scales are then read
    // before the shot, because the slide changes them.
    w.h.RunFrames(1);
    const glm::vec3 restScale = w.currentBall->transform()->localScale;
    const glm::vec3 nextScale = w.nextBall->transform()->localScale;

    w.driver.SetBallNum(9);
    w.driver.SetCurrent(2);
    // At once the current ball stands where the next one stood, at its size, in its colour.
    EXPECT_EQ(w.currentBall->transform()->localPosition, UIColorController::kNextBallPos);
    EXPECT_EQ(w.currentBall->transform()->localScale, nextScale);
    EXPECT_EQ(w.SlotMaterial(SkinController::CurrentBallSlot), w.MaterialOf(2));
    EXPECT_FALSE(w.nextBall->ActiveSelf());
    // SetCurrent hid the next ball; it comes back only when its new colour arrives.
    w.driver.SetNext(4);
    EXPECT_TRUE(w.nextBall->ActiveSelf());
    EXPECT_EQ(w.SlotMaterial(SkinController::NextBallSlot), w.MaterialOf(4));
    EXPECT_EQ(w.counter->text, "X9");

    w.h.RunSeconds(0.05);
    const glm::vec3 halfway = w.currentBall->transform()->localPosition;
    EXPECT_NE(halfway, UIColorController::kCurrentBallPos);
    EXPECT_NE(halfway, UIColorController::kNextBallPos);
    // 0.05 s and 0.06 s make 0.11 s, just past the 0.1 s slide.
    w.h.RunSeconds(0.06);
    EXPECT_TRUE(VectorNear(w.currentBall->transform()->localPosition, UIColorController::kCurrentBallPos, 1e-3f));
    EXPECT_TRUE(VectorNear(w.currentBall->transform()->localScale, restScale, 1e-3f));
}

TEST(ColourBar, TheLastTwoShotsLeaveOneBallThenAnEmptyBar) {
    HudWorld w;
    w.driver.Set(2, 1, 2);
    w.page->Show();
    // The count drops to 1 before the colours move, so colour 3 arriving as the next one must not
    // bring the next ball back.
    w.driver.Shoot(3);  // one shot left: the next ball shows for no one
    EXPECT_TRUE(w.currentBall->ActiveSelf());
    EXPECT_FALSE(w.nextBall->ActiveSelf());
    EXPECT_EQ(w.counter->text, "X1");
    w.h.RunSeconds(0.2);
    w.driver.Shoot(4);  // the last shot
    EXPECT_FALSE(w.currentBall->ActiveSelf());
    EXPECT_FALSE(w.nextBall->ActiveSelf());
    EXPECT_FALSE(w.counter->gameObject()->ActiveSelf());
    EXPECT_FALSE(w.effect->ActiveSelf());
}

TEST(ColourBar, ANegativeCountEmptiesTheCounter) {
    HudWorld w;
    w.page->Show();
    w.driver.SetBallNum(-1);
    EXPECT_EQ(w.counter->text, "");
    // Zero is still written out, unlike the negative count.
    w.driver.SetBallNum(0);
    EXPECT_EQ(w.counter->text, "X0");
}

TEST(ColourBar, WhileHiddenItMissesEventsAndShowingRepaintsFromTheDriver) {
    HudWorld w;
    w.page->Show();
    w.page->Hide({});
    EXPECT_EQ(EventManager::Instance().OnCurrentColorChange.ListenerCount(), 0u);
    w.driver.SetBallNum(4);
    w.driver.SetCurrent(3);
    w.driver.SetNext(1);
    EXPECT_EQ(w.counter->text, "X10");
    EXPECT_EQ(w.bar->currentColorId, 1);
    EXPECT_FALSE(w.danger->gameObject()->ActiveSelf()) << "the hidden page missed the drop to 4 shots";

    w.page->Show();
    EXPECT_EQ(w.counter->text, "X4");
    EXPECT_EQ(w.SlotMaterial(SkinController::CurrentBallSlot), w.MaterialOf(3));
    EXPECT_EQ(w.SlotMaterial(SkinController::NextBallSlot), w.MaterialOf(1));
    // X4 could come from the repaint alone; a change after Show proves that the bar is subscribed
    // again.
    w.driver.SetBallNum(3);
    EXPECT_EQ(w.counter->text, "X3");
}
