/*
 * Plays one script of sound requests into a recorder that keeps the order and into one that only
 * counts, and expects the same totals and summary from both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/RecordingSound.hpp"

using platform::RecordingSound;

namespace {

// The same requests, some while muted, into either kind of recorder.
void playScript(RecordingSound& sound) {
    // Four requests here, two while muted and one after make the total of 7, with "a1" asked for
    // three times.
    for (const char* group : {"rotate", "a1", "a2", "a1"}) sound.Play(group);
    sound.SetMuted(true);
    sound.Play("rotate");
    sound.Play("GAMEWIN");
    sound.SetMuted(false);
    sound.Play("a1");
}

TEST(RecordingSound, CountsEachGroupWithItsMutedShareWhetherOrNotItKeepsTheOrder) {
    for (RecordingSound::Order order : {RecordingSound::Order::Kept, RecordingSound::Order::CountsOnly}) {
        SCOPED_TRACE(order == RecordingSound::Order::Kept ? "order kept" : "counts only");
        RecordingSound sound(order);
        EXPECT_EQ(sound.Summary(), "none");
        playScript(sound);
        EXPECT_EQ(sound.Total(), 7);
        EXPECT_EQ(sound.Count("a1"), 3);
        EXPECT_EQ(sound.Count("rotate"), 2);
        EXPECT_EQ(sound.Count("success"), 0);
        // Groups are listed by name with capitals first, and the muted share appears only where
        // there is one.
        EXPECT_EQ(sound.Summary(), "GAMEWIN 1 (1 muted), a1 3, a2 1, rotate 2 (1 muted)");
        if (order == RecordingSound::Order::Kept) {
            EXPECT_EQ(sound.Played(),
                      (std::vector<std::string>{"rotate", "a1", "a2", "a1", "rotate", "GAMEWIN", "a1"}));
            EXPECT_EQ(sound.Heard(), (std::vector<std::string>{"rotate", "a1", "a2", "a1", "a1"}));
        } else {
            // Without the order there is no list to return, although the counts above still match.
            EXPECT_TRUE(sound.Played().empty());
            EXPECT_TRUE(sound.Heard().empty());
        }
        sound.Clear();
        EXPECT_EQ(sound.Total(), 0);
        EXPECT_EQ(sound.Summary(), "none");
    }
}

}  // namespace
