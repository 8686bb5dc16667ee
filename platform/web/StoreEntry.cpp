/*
 * Turns ints and texts into tagged entries and back; the first character alone picks the type, so
 * the text "i5" is stored as "si5".
 */
#include "platform/web/StoreEntry.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {

std::string EncodeIntEntry(int value) { return "i" + std::to_string(value); }

std::string EncodeTextEntry(const std::string& value) { return "s" + value; }

StoredValue DecodeStoreEntry(const std::string& key, const std::string& entry) {
    const StoredValue damaged{key, std::nullopt, std::nullopt, entry};
    if (entry.empty()) return damaged;
    // A lone "s" is a valid entry holding an empty text.
    if (entry[0] == 's') return StoredValue{key, std::nullopt, entry.substr(1)};
    if (entry[0] != 'i' || entry.size() < 2) return damaged;
    // strtoll alone would accept leading blanks and a plus sign, which this form never writes.
    const char* digits = entry.c_str() + 1;
    if (!(*digits == '-' || (*digits >= '0' && *digits <= '9'))) return damaged;
    // strtoll stops at a NUL, so "i12" followed by a NUL and more bytes would otherwise pass as
    // 12.
    if (entry.find('\0') != std::string::npos) return damaged;
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(digits, &end, 10);
    // "i-" leaves end at digits, "i12x" leaves it on the x, and "i2147483648" fits long long but
    // not int.
    if (errno != 0 || end == digits || *end != '\0' || value < INT_MIN || value > INT_MAX) return damaged;
    return StoredValue{key, int(value), std::nullopt};
}

}  // namespace platform
