#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/ToneSynth.hpp"
#include "services/SoundRecipes.hpp"
#include "tests/support/PitchMeasure.hpp"

namespace {

// Every group SoundManager plays, with the length its moment allows.
struct Group {
    std::string name;
    float minSeconds, maxSeconds;
    const char* why;
};

std::vector<Group> soundTable() {
    std::vector<Group> groups = {
        {"rotate", 0.02f, 0.15f, "a button's click is over before the finger lifts"},
        {"flyCoinFirst", 0.1f, 0.8f, "a flight's start is done before its coins land"},
        {"flyCoin", 0.05f, 0.35f, "one per coin packet, in quick succession"},
        {"scale_slicer_down", 0.05f, 0.3f, "the shot's landing, under the spread note 0.1 s later"},
        {"GAMEWIN", 0.8f, 2.5f, "a fanfare, not a tune"},
        {"GAMEFAIL", 0.5f, 2.0f, "a sigh before the fail page"},
        {"success", 0.3f, 1.2f, "a short jingle under the level-finish card"},
        {"flystar", 0.05f, 0.4f, "one per star reaching the counter"},
        {"slot_appear", 0.15f, 0.8f, "the wheel's entrance"},
        {"slot_spin_start", 0.1f, 0.6f, "the wheel's push, before the ticks begin"},
        {"slot_spin_bleep", 0.02f, 0.09f, "the wheel passes a slot every 0.1 s at first"},
        {"slot_stop_char", 0.1f, 0.8f, "the stop, before the prize is paid"},
        {"timer_popup_on_click", 0.05f, 0.5f, "a timer popping up"},
        {"levelup", 0.3f, 1.5f, "an animal's level rising, beside its effect"},
        {"Firework3", 0.6f, 2.0f, "a building's level rising, beside its effect"},
    };
    for (int step = 1; step <= 12; ++step)
        groups.push_back({"a" + std::to_string(step), 0.1f, 0.5f, "one per shot, and shots are half a second apart"});
    return groups;
}

std::vector<int16_t> render(const std::string& group) {
    return platform::RenderTone(services::SoundRecipes().at(group));
}

// How alike two sounds are, sample by sample from their starts: 1 for the same wave (at any
// volume), near 0 for unrelated ones.
double likeness(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double sum = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        double x = i < a.size() ? a[i] : 0.0, y = i < b.size() ? b[i] : 0.0;
        sum += x * y;
        aa += x * x;
        bb += y * y;
    }
    return sum / std::sqrt(aa * bb);
}

}  // namespace

TEST(SoundRecipes, EveryGroupOfTheSoundTableHasARecipeAndNoOtherDoes) {
    std::set<std::string> table, missing, extra;
    for (const Group& group : soundTable()) table.insert(group.name);
    for (const std::string& name : table)
        if (!services::SoundRecipes().count(name)) missing.insert(name);
    for (const auto& [name, recipe] : services::SoundRecipes())
        if (!table.count(name)) extra.insert(name);
    EXPECT_TRUE(missing.empty()) << "no recipe: " << testing::PrintToString(missing);
    EXPECT_TRUE(extra.empty()) << "not a group the game plays: " << testing::PrintToString(extra);
}

TEST(SoundRecipes, EverySoundIsHeardUnclippedAndAsLongAsItsMomentAllows) {
    for (const Group& group : soundTable()) {
        SCOPED_TRACE(group.name);
        auto samples = render(group.name);
        platform::ToneLevels levels = platform::MeasureTone(samples);
        EXPECT_GE(levels.seconds, group.minSeconds) << group.why;
        EXPECT_LE(levels.seconds, group.maxSeconds) << group.why;
        // Clearly heard, and at least 1 dB short of full scale, so nothing clips.
        EXPECT_GT(levels.peakDb, -12.0f);
        EXPECT_LT(levels.peakDb, -1.0f);
        // Starts and ends near silence, so back-to-back plays do not click.
        ASSERT_FALSE(samples.empty());
        EXPECT_LT(std::abs(int(samples.front())), 330);
        EXPECT_LT(std::abs(int(samples.back())), 330);
    }
}

TEST(SoundRecipes, NoSoundIsMuchLouderOrSofterThanTheOthers) {
    std::vector<std::pair<std::string, float>> loudness;
    for (const Group& group : soundTable())
        loudness.emplace_back(group.name, platform::MeasureTone(render(group.name)).loudnessDb);
    std::vector<float> sorted;
    for (const auto& entry : loudness) sorted.push_back(entry.second);
    std::sort(sorted.begin(), sorted.end());
    const float median = sorted[sorted.size() / 2];
    // Louder than the rest startles (3 dB is about a third louder to the ear); short ticks may
    // sit softer, but never so soft that they vanish under the others (6 dB).
    for (const auto& [group, db] : loudness) {
        EXPECT_LE(db, median + 3.0f) << group << " " << db << " dB against the median " << median;
        EXPECT_GE(db, median - 6.0f) << group << " " << db << " dB against the median " << median;
    }
}

TEST(SoundRecipes, SpreadNotesClimbTheMajorPentatonicScaleOneStepAShot) {
    // Semitones above "a1": two octaves of the scale's five steps, and one more.
    const int scale[12] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26};
    const int rate = platform::kToneSampleRate;
    double first = 0.0, previous = 0.0;
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE("a" + std::to_string(step));
        auto samples = render("a" + std::to_string(step));
        // Past the strike, where the bar's own pitch rings.
        double hz = MeasurePitchHz(samples, size_t(rate / 50), size_t(rate / 50 + rate / 10), rate);
        ASSERT_GT(hz, 0.0);
        if (step == 1) {
            first = hz;
            EXPECT_GT(hz, 400.0);  // high enough for a phone's small speaker
            EXPECT_LT(hz, 800.0);
        }
        EXPECT_GT(hz, previous);
        EXPECT_NEAR(12.0 * std::log2(hz / first), scale[step - 1], 0.2) << hz << " Hz";
        previous = hz;
    }
}

TEST(SoundRecipes, EveryTwoGroupsSoundDifferent) {
    std::vector<Group> groups = soundTable();
    std::vector<std::vector<int16_t>> sounds;
    for (const Group& group : groups) sounds.push_back(render(group.name));
    for (size_t i = 0; i < groups.size(); ++i)
        for (size_t j = i + 1; j < groups.size(); ++j)
            EXPECT_LT(likeness(sounds[i], sounds[j]), 0.8) << groups[i].name << " and " << groups[j].name;
}
