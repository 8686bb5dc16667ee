/*
 * Reads 32-bit ints from JSON values and decimal text, giving nothing instead of wrapping when a
 * number does not fit.
 */
#include "progress/JsonInt.hpp"

#include <climits>
#include <cstdint>

namespace progress {

std::optional<int> JsonToInt(const nlohmann::json& value) {
    // Must come before the signed test: is_number_integer also accepts unsigned values, and 2^63
    // or more read as int64_t would turn negative.
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(INT_MAX)) return std::nullopt;
        return int(u);
    }
    if (value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return int(i);
    }
    return std::nullopt;
}

std::optional<int> DecimalToInt(const std::string& text) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    // Ten digits are enough for 2147483647 and keep the int64_t sum far from overflow. Empty text
    // and a lone "-" also stop here.
    if (pos == text.size() || text.size() - pos > 10) return std::nullopt;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
        value = value * 10 + (text[pos] - '0');
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return int(value);
}

}  // namespace progress
