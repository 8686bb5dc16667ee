// Writes the game's synthesised sounds as WAV files, one per sound group, so a person can listen
// to them, and prints each one's length, peak and loudness beside the median loudness.
//
//   sound_preview [FOLDER]     (default: the build's sounds/ folder)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/ToneSynth.hpp"
#include "services/SoundRecipes.hpp"

namespace {

// Puts the low byte first whatever the machine's own byte order, as WAV fields need: 0x1234 goes
// out as 34 12.
void putU16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

// The low half goes first, each half through putU16, so 0x00011170 goes out as 70 11 01 00.
void putU32(std::string& out, uint32_t v) {
    putU16(out, uint16_t(v & 0xFFFF));
    putU16(out, uint16_t(v >> 16));
}

// A RIFF/WAVE file of 16-bit mono PCM at the synthesiser's rate.
std::string encodeWav(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out the tag and itself: 4 bytes of WAVE, 24 of the format chunk, 8 of
    // the data header, then the samples. 100 samples give 200 data bytes and 236 here.
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, 16);
    putU16(out, 1);  // integer PCM
    putU16(out, 1);  // mono
    putU32(out, platform::kToneSampleRate);
    // Bytes per second, at one 2-byte sample per frame. This field and the two after it must
    // change together if the format does.
    putU32(out, platform::kToneSampleRate * 2);
    putU16(out, 2);
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    // The cast keeps the bit pattern, so -2 is written as FE FF.
    for (int16_t s : samples) putU16(out, uint16_t(s));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: sound_preview [FOLDER]\n");
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : BALL_ISLE_SOUND_PREVIEW_DIR;
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sound_preview: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }

    struct Row {
        std::string group;
        platform::ToneLevels levels;
    };
    std::vector<Row> rows;
    for (const auto& [group, recipe] : services::SoundRecipes()) {
        std::vector<int16_t> samples = platform::RenderTone(recipe);
        const std::filesystem::path file = folder / (group + ".wav");
        // Without binary mode, Windows would put a carriage return before each 0x0A byte in the
        // samples.
        std::ofstream out(file, std::ios::binary);
        out << encodeWav(samples);
        // A file that could not be opened is caught here too, since the stream stays failed
        // through the write.
        if (!out.flush()) {
            std::fprintf(stderr, "sound_preview: cannot write %s\n", file.c_str());
            return 1;
        }
        rows.push_back({group, platform::MeasureTone(samples)});
    }

    std::vector<float> loudness;
    // The values are sorted in a list of their own, so the table below keeps the order of the
    // recipes.
    for (const Row& row : rows) loudness.push_back(row.levels.loudnessDb);
    std::sort(loudness.begin(), loudness.end());
    // An even count takes the upper of the two middle values: of four sounds, the third quietest.
    const float median = loudness[loudness.size() / 2];
    std::printf("%-22s %8s %9s %13s %10s\n", "group", "seconds", "peak dB", "loudness dB", "vs median");
    for (const Row& row : rows)
        std::printf("%-22s %8.3f %9.1f %13.1f %+10.1f\n", row.group.c_str(), row.levels.seconds, row.levels.peakDb,
                    row.levels.loudnessDb, row.levels.loudnessDb - median);
    std::printf("%zu sounds in %s; loudness from %.1f to %.1f dB (median %.1f; the loudest 50 ms of each)\n",
                rows.size(), folder.c_str(), loudness.front(), loudness.back(), median);
    return 0;
}
