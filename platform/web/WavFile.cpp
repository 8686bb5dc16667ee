#include "platform/web/WavFile.hpp"

#include <algorithm>

namespace platform {
namespace {

uint32_t readU32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

uint16_t readU16(const std::string& bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<PcmSound> DecodeWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    PcmSound sound;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        size_t size = readU32(bytes, at + 4);
        size_t body = at + 8;
        size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || size > available) return std::nullopt;
            uint16_t format = readU16(bytes, body);
            // The extensible form names its real encoding in a sub-format whose first two bytes
            // are the plain format code.
            if (format == kFormatExtensible) {
                if (size < 26) return std::nullopt;
                format = readU16(bytes, body + 24);
            }
            if (format != kFormatPcm) return std::nullopt;
            sound.channels = readU16(bytes, body + 2);
            sound.sampleRate = int(readU32(bytes, body + 4));
            sound.bitsPerSample = readU16(bytes, body + 14);
            if (sound.channels < 1 || sound.channels > 2) return std::nullopt;
            if (sound.bitsPerSample != 8 && sound.bitsPerSample != 16) return std::nullopt;
            if (sound.sampleRate < 1000 || sound.sampleRate > 192000) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            size_t frame = size_t(sound.channels) * size_t(sound.bitsPerSample / 8);
            size_t kept = std::min(size, available);
            kept -= kept % frame;
            sound.samples = bytes.substr(body, kept);
            return sound;
        }
        // A chunk that runs past the end hides whatever follows it. (Checked before adding, so
        // a huge length cannot wrap around on the browser's 32-bit sizes.)
        if (size > available) return std::nullopt;
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace platform
