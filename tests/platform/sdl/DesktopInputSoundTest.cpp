#include <gtest/gtest.h>

#include <AL/al.h>

#include <cmath>
#include <cstdlib>

#include "platform/backend/ToneSynth.hpp"
#include "platform/sdl/OpenAlSound.hpp"
#include "tests/support/PitchMeasure.hpp"

using platform::ToneNote;
using platform::ToneRecipe;
using platform::ToneWave;

namespace {

constexpr int kRate = platform::kToneSampleRate;

size_t at(double seconds) { return size_t(std::lround(seconds * kRate)); }

double pitchAround(const std::vector<int16_t>& s, double fromSeconds, double toSeconds) {
    return MeasurePitchHz(s, at(fromSeconds), at(toSeconds), kRate);
}

// Root mean square of samples [from, to) seconds, as a share of full scale.
double rms(const std::vector<int16_t>& s, double fromSeconds, double toSeconds) {
    double sum = 0.0;
    size_t first = at(fromSeconds), last = std::min(at(toSeconds), s.size());
    for (size_t i = first; i < last; ++i) sum += (s[i] / 32767.0) * (s[i] / 32767.0);
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

ToneNote plain(float hz, float seconds, float level = 0.5f) {
    ToneNote note;
    note.fromHz = hz;
    note.seconds = seconds;
    note.level = level;
    return note;
}

}  // namespace

TEST(ToneSynth, GlidesEvenlyInOctavesFromOnePitchToTheNext) {
    ToneNote glide = plain(400.0f, 1.0f);
    glide.toHz = 800.0f;
    auto samples = platform::RenderTone({{glide}});
    ASSERT_EQ(samples.size(), at(1.0));
    // An octave in a second: half an octave at the middle, not the halfway frequency.
    EXPECT_NEAR(pitchAround(samples, 0.0, 0.04), 400.0 * std::exp2(0.02), 8.0);
    EXPECT_NEAR(pitchAround(samples, 0.48, 0.52), 400.0 * std::sqrt(2.0), 10.0);
    EXPECT_NEAR(pitchAround(samples, 0.96, 1.0), 800.0 * std::exp2(-0.02), 16.0);

    ToneNote held = plain(440.0f, 0.3f);
    EXPECT_NEAR(pitchAround(platform::RenderTone({{held}}), 0.05, 0.25), 440.0, 4.0);
}

TEST(ToneSynth, NotesSoundWhereTheRecipeStartsThem) {
    ToneNote late = plain(660.0f, 0.1f);
    late.start = 0.2f;
    auto samples = platform::RenderTone({{plain(440.0f, 0.05f), late}});
    ASSERT_EQ(samples.size(), at(0.3));
    EXPECT_GT(rms(samples, 0.0, 0.05), 0.1);
    EXPECT_EQ(rms(samples, 0.05, 0.2), 0.0);
    EXPECT_GT(rms(samples, 0.2, 0.3), 0.1);
    EXPECT_TRUE(platform::RenderTone({}).empty());
}

TEST(ToneSynth, EveryNoteStartsAndEndsInSilenceWhateverItsFades) {
    struct Case {
        const char* what;
        ToneWave wave;
        float hz;
        float echoSeconds;
    };
    const Case cases[] = {
        {"sine", ToneWave::Sine, 1000.0f, 0.0f},
        {"triangle", ToneWave::Triangle, 3000.0f, 0.0f},
        {"square", ToneWave::Square, 250.0f, 0.0f},
        {"noise", ToneWave::Noise, 0.0f, 0.0f},
        {"square with echo", ToneWave::Square, 250.0f, 0.07f},
    };
    for (const Case& c : cases) {
        ToneNote note = plain(c.hz, 0.2f, 0.9f);
        note.wave = c.wave;
        note.attack = 0.0f;  // asked for an abrupt start and end: the synthesiser still fades
        note.release = 0.0f;
        ToneRecipe recipe{{note}, c.echoSeconds, 0.6f};
        auto samples = platform::RenderTone(recipe);
        ASSERT_GE(samples.size(), at(0.2)) << c.what;
        EXPECT_GT(rms(samples, 0.05, 0.15), 0.1) << c.what;
        // 1 % of full scale at the very edges, and no jump at full level within the first 1 ms.
        EXPECT_LT(std::abs(int(samples.front())), 330) << c.what;
        EXPECT_LT(std::abs(int(samples.back())), 330) << c.what;
        for (size_t i = 0; i < at(0.001); ++i) EXPECT_LT(std::abs(int(samples[i])), 20000) << c.what << " " << i;
    }
}

TEST(ToneSynth, MixesLouderThanFullScaleClipInsteadOfWrappingAround) {
    auto samples = platform::RenderTone({{plain(500.0f, 0.2f, 0.7f), plain(500.0f, 0.2f, 0.7f)}});
    int peak = 0, jump = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(int(samples[i])));
        jump = std::max(jump, std::abs(int(samples[i]) - int(samples[i - 1])));
    }
    EXPECT_EQ(peak, 32767);
    // A 500 Hz wave moves at most about 7 % of full scale between samples; a wrap would leap.
    EXPECT_LT(jump, 5000);
}

TEST(ToneSynth, EchoRepeatsTheSoundEachTimeFainter) {
    ToneRecipe recipe{{plain(800.0f, 0.05f, 0.5f)}, 0.2f, 0.5f};
    auto samples = platform::RenderTone(recipe);
    // Repeats until they fall below 2 %: 0.5 to the 6th is under that.
    EXPECT_EQ(samples.size(), at(0.05 + 6 * 0.2));
    double first = rms(samples, 0.0, 0.05);
    EXPECT_NEAR(rms(samples, 0.2, 0.25) / first, 0.5, 0.02);
    EXPECT_NEAR(rms(samples, 0.4, 0.45) / first, 0.25, 0.02);
    EXPECT_EQ(rms(samples, 0.06, 0.19), 0.0);
}

TEST(ToneSynth, RendersTheSameSamplesEveryTime) {
    ToneNote hiss = plain(0.0f, 0.1f);
    hiss.wave = ToneWave::Noise;
    hiss.lowPassHz = 2000.0f;
    ToneNote bell = plain(1200.0f, 0.2f);
    bell.fmRatio = 3.5f;
    bell.fmDepth = 1.5f;
    bell.vibratoHz = 6.0f;
    bell.vibratoCents = 30.0f;
    ToneRecipe recipe{{hiss, bell}, 0.05f, 0.3f};
    EXPECT_EQ(platform::RenderTone(recipe), platform::RenderTone(recipe));
}

TEST(ToneSynth, GroupsWithoutARecipeGetAShortBlipOfTheirOwn) {
    const platform::ToneRecipeBook book = {{"hum", {{plain(300.0f, 0.3f)}}}};
    EXPECT_EQ(platform::SynthesiseGroup(book, "hum"), platform::RenderTone(book.at("hum")));

    auto first = platform::SynthesiseGroup(book, "no such group");
    auto second = platform::SynthesiseGroup(book, "another missing group");
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), at(0.15));
    EXPECT_GT(platform::MeasureTone(first).peakDb, -12.0f);
    double a = pitchAround(first, 0.0, 0.08), b = pitchAround(second, 0.0, 0.08);
    EXPECT_GT(std::abs(a - b), 20.0) << a << " Hz and " << b << " Hz";
    EXPECT_EQ(first, platform::SynthesiseGroup({}, "no such group"));
}

TEST(ToneSynth, MeasuresLengthPeakAndLoudness) {
    std::vector<int16_t> sine(static_cast<size_t>(kRate));
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = int16_t(std::lround(16383.5 * std::sin(6.283185307 * 441.0 * double(i) / kRate)));
    platform::ToneLevels levels = platform::MeasureTone(sine);
    EXPECT_FLOAT_EQ(levels.seconds, 1.0f);
    EXPECT_NEAR(levels.peakDb, -6.02f, 0.05f);      // half of full scale
    EXPECT_NEAR(levels.loudnessDb, -9.03f, 0.05f);  // a sine's RMS is its peak over the root of 2

    // The loudest 50 ms count, not the average: a short burst in a long quiet sound.
    std::vector<int16_t> burst(static_cast<size_t>(kRate), 0);
    std::copy(sine.begin(), sine.begin() + kRate / 20, burst.begin() + kRate / 2);
    EXPECT_NEAR(platform::MeasureTone(burst).loudnessDb, -9.03f, 0.1f);

    EXPECT_LE(platform::MeasureTone(std::vector<int16_t>(100, 0)).loudnessDb, -100.0f);
    EXPECT_EQ(platform::MeasureTone({}).seconds, 0.0f);
}

// OpenAL's own silent output, so the player runs as with a sound card: set before OpenAL starts.
class OpenAlSoundTest : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
};

TEST_F(OpenAlSoundTest, PlaysRecipesOverlappingAndStopsOnlyForNewRecipes) {
    platform::sdl::OpenAlSound sound(nullptr);
    ASSERT_TRUE(sound.HasDevice());
    // Two seconds each: still playing when they are counted, without waiting for anything.
    platform::ToneRecipeBook book = {{"long", {{plain(300.0f, 2.0f)}}}, {"nothing", {}}};
    sound.SetToneRecipes(book);

    sound.Play("long");
    sound.Play("long");
    EXPECT_EQ(sound.Playing(), 2);
    sound.Play("nothing");  // a recipe without notes plays nothing
    sound.Play("");
    EXPECT_EQ(sound.Playing(), 2);

    // Muted, nothing new starts and what plays finishes.
    sound.SetMuted(true);
    sound.Play("long");
    EXPECT_EQ(sound.Playing(), 2);
    sound.SetMuted(false);

    // Sixteen at once at most.
    for (int i = 0; i < 20; ++i) sound.Play("long");
    EXPECT_EQ(sound.Playing(), 16);

    // New recipes stop what plays and are what the next play sounds.
    sound.SetToneRecipes({{"long", {{plain(600.0f, 2.0f)}}}});
    EXPECT_EQ(sound.Playing(), 0);
    sound.Play("long");
    EXPECT_EQ(sound.Playing(), 1);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}
