/*
 * Checks how pointer events that arrive between frames are spread over frames. Each test queues
 * presses, moves, releases or cancels, then takes one sample per frame with the button state and
 * position. A press ends its frame's sample, so whatever follows it waits for the next one, and
 * even the shortest tap is seen as down and then up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/PointerQueue.hpp"

using platform::PointerQueue;

namespace {

// Takes a frame from the queue each time, so the order of these calls is the order of frames.
void expectSample(PointerQueue& queue, bool down, glm::vec2 position, const char* what) {
    auto sample = queue.TakeFrame();
    EXPECT_EQ(sample.down, down) << what;
    EXPECT_EQ(sample.position, position) << what;
}

}  // namespace

TEST(PointerQueue, TapWithinOneFrameIsPlayedOverTwo) {
    PointerQueue queue;
    queue.Press({10, 20});
    queue.Release({11, 21});
    expectSample(queue, true, {10, 20}, "the press frame shows where it was pressed");
    expectSample(queue, false, {11, 21}, "the release follows next frame");
    expectSample(queue, false, {11, 21}, "then nothing changes");
    EXPECT_FALSE(queue.HasPending());
}

// The press at (3, 3) overrides the two moves before it. The later moves and the release then
// share one frame, so (50, 60) and (70, 80) are never seen.
TEST(PointerQueue, MovesBeforeAPressAreTakenMovesAfterItWait) {
    PointerQueue queue;
    queue.Move({1, 1});
    queue.Move({2, 2});
    queue.Press({3, 3});
    queue.Move({50, 60});
    queue.Move({70, 80});
    queue.Release({90, 100});
    expectSample(queue, true, {3, 3}, "press frame");
    EXPECT_TRUE(queue.HasPending());
    expectSample(queue, false, {90, 100}, "the drag and the release");
}

TEST(PointerQueue, HeldPointerFollowsMovesEachFrame) {
    PointerQueue queue;
    queue.Press({0, 0});
    expectSample(queue, true, {0, 0}, "pressed");
    queue.Move({5, 0});
    queue.Move({9, 4});
    expectSample(queue, true, {9, 4}, "the last move of the frame");
    expectSample(queue, true, {9, 4}, "no events: the same place, still held");
}

TEST(PointerQueue, LostReleasesAndStrayReleases) {
    PointerQueue queue;
    // The position is dropped along with the release: the next sample is still at (0, 0), not (4,
    // 4).
    queue.Release({4, 4});
    expectSample(queue, false, {0, 0}, "a release without a press is dropped");

    queue.Press({1, 1});
    // A second press while held means a release went missing. The queue adds one at (1, 1) on a
    // frame of its own; otherwise the pointer would stay down and the second press would not show.
    queue.Press({7, 7});
    expectSample(queue, true, {1, 1}, "first press");
    expectSample(queue, false, {1, 1}, "its lost release, where it was");
    expectSample(queue, true, {7, 7}, "the second press on its own frame");

    queue.Move({8, 8});
    // Cancel carries no position, so the lift uses the last move.
    queue.Cancel();
    expectSample(queue, false, {8, 8}, "a cancelled touch lifts where it last was");
    queue.Cancel();
    EXPECT_FALSE(queue.HasPending()) << "cancelling nothing queues nothing";
}

// The desktop's mouse: a press followed by drags in one frame, and two clicks in one gap.
TEST(PointerQueue, MovesAfterThePressCollapseToTheLastInTheNextFrame) {
    PointerQueue queue;
    queue.Press({0, 0});
    queue.Move({5, 0});
    queue.Move({9, 3});
    expectSample(queue, true, {0, 0}, "the press, where it happened");
    expectSample(queue, true, {9, 3}, "then the last move");
    expectSample(queue, true, {9, 3}, "nothing new: held where it was");
}

TEST(PointerQueue, TwoClicksInOneGapPlayOutOverFourFrames) {
    PointerQueue queue;
    for (int i = 0; i < 2; ++i) {
        queue.Press({1, 1});
        queue.Release({1, 1});
    }
    std::vector<bool> states;
    // Four events need four frames; the fifth shows that the pointer then stays up.
    for (int i = 0; i < 5; ++i) states.push_back(queue.TakeFrame().down);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false, false}));
}
