#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The samples of a sound resource stored as a WAV file, in the form OpenAL takes them.
struct PcmSound {
    int channels = 1;        // 1 or 2
    int sampleRate = 44100;  // frames per second
    int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed, little-endian)
    std::string samples;     // whole frames only
};

// Reads a RIFF/WAVE file of 8- or 16-bit integer PCM, mono or stereo. Nothing when the bytes
// are not such a file (another encoding, a missing or broken chunk). A data chunk that claims
// more bytes than the file holds keeps what is there.
std::optional<PcmSound> DecodeWav(const std::string& bytes);

}  // namespace platform
