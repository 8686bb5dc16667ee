/*
 * Builds small WAV files in memory and checks what platform::DecodeWav makes of them. The helpers
 * nest: u16 and u32 write numbers, format and chunk build pieces from those, and wav puts a RIFF
 * header before the pieces. A refused file gives a result that tests as false; an accepted one
 * gives the format fields and the raw sample bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/web/WavFile.hpp"

using namespace std::string_literals;

namespace {

// Low byte first, as RIFF wants it: 22050 is 0x5622 and becomes the bytes 22 56 in hex.
std::string u16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string u32(uint32_t v) { return u16(uint16_t(v & 0xFFFF)) + u16(uint16_t(v >> 16)); }

// The default claimedSize of 0xFFFFFFFF means "write the real body size".
std::string chunk(const std::string& id, const std::string& body, uint32_t claimedSize = 0xFFFFFFFF) {
    uint32_t size = claimedSize == 0xFFFFFFFF ? uint32_t(body.size()) : claimedSize;
    // RIFF chunks take up an even number of bytes. The pad byte is not counted in the size: "abc"
    // is written with size 3 and fills four bytes.
    std::string padded = body.size() % 2 ? body + '\0' : body;
    return id + u32(size) + padded;
}

// The 16 bytes of a plain fmt body. One frame of 2 channels at 16 bits is 4 bytes, so 22050 frames
// a second give a byte rate of 88200.
std::string format(uint16_t code, uint16_t channels, uint32_t rate, uint16_t bits) {
    uint16_t block = uint16_t(channels * bits / 8);
    return u16(code) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
}

// The RIFF size covers the four letters WAVE and the chunks, but not the eight bytes before them.
std::string wav(const std::string& chunks) { return "RIFF" + u32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

}  // namespace

TEST(WavFile, ReadsPcmWavFiles) {
    // The s suffix keeps all eight bytes; a plain literal would end at the first zero byte.
    std::string stereo16 = "\x01\x00\x02\x00\x03\x00\x04\x00"s;
    auto sound = platform::DecodeWav(wav(chunk("fmt ", format(1, 2, 22050, 16)) + chunk("data", stereo16)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_EQ(sound->samples, stereo16);

    // Other chunks before the samples (odd-sized, so padded) are stepped over.
    auto listed = platform::DecodeWav(
        wav(chunk("fmt ", format(1, 1, 8000, 8)) + chunk("LIST", "abc") + chunk("data", "\x80\x81\x82")));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->samples, "\x80\x81\x82");

    // The extensible header names plain PCM in its sub-format.
    std::string extensible = format(0xFFFE, 1, 44100, 16) + u16(22) + u16(16) + u32(4) + u16(1) + std::string(14, 'x');
    // The 14 bytes after the sub-format's code are filler, so the decoder may not depend on them.
    auto extended = platform::DecodeWav(wav(chunk("fmt ", extensible) + chunk("data", "\x10\x20")));
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->samples, "\x10\x20");
}

TEST(WavFile, ShortDataKeepsWholeFramesThatArePresent) {
    // Claims 100 bytes, holds 5: the two whole 16-bit mono frames survive, the odd byte goes.
    std::string file = wav(chunk("fmt ", format(1, 1, 8000, 16))) + "data" + u32(100) + "\x01\x02\x03\x04\x05";
    auto sound = platform::DecodeWav(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples, "\x01\x02\x03\x04");
}

TEST(WavFile, RefusesWhatItCannotPlay) {
    std::string samples = chunk("data", "\x01\x02");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The last row claims a size near the 32-bit limit. Its body starts at offset 44, and 44 +
    // 0xFFFFFFF0 wraps to 28 in 32 bits, so a bounds check on a wrapped sum would accept it. The
    // short format loses its last four bytes, the frame size and the bit depth.
    const Case cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + u32(4) + "WAVE"},
        {"not WAVE", "RIFF" + u32(4) + "AVI "},
        {"float samples", wav(chunk("fmt ", format(3, 1, 44100, 32)) + samples)},
        {"24-bit", wav(chunk("fmt ", format(1, 1, 44100, 24)) + samples)},
        {"six channels", wav(chunk("fmt ", format(1, 6, 44100, 16)) + samples)},
        {"no channels", wav(chunk("fmt ", format(1, 0, 44100, 16)) + samples)},
        {"absurd rate", wav(chunk("fmt ", format(1, 1, 5, 16)) + samples)},
        {"data before format", wav(samples + chunk("fmt ", format(1, 1, 44100, 16)))},
        {"no data", wav(chunk("fmt ", format(1, 1, 44100, 16)))},
        {"short format", wav(chunk("fmt ", format(1, 1, 44100, 16).substr(0, 12)) + samples)},
        {"chunk longer than the file", wav(chunk("fmt ", format(1, 1, 44100, 16)) + "LIST" + u32(0xFFFFFFF0) + "ab")},
    };
    for (const Case& c : cases) EXPECT_FALSE(platform::DecodeWav(c.bytes)) << c.what;
}
