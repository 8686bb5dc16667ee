/*
 * Turns a floating-point number into short text by trying growing precisions until one reads back
 * equal, then rearranging the digits of that scientific form.
 */
#include "services/NumberText.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {
namespace {

// Finds the fewest significant digits that read back exactly, then writes them without an
// exponent for everyday magnitudes (30, not 3e+01) and with one beyond.
template <class T>
std::string shortest(T value, int maxDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it loses its sign.
    if (value == 0) return "0";
    char buffer[64];
    int digits = 1;
    for (; digits <= maxDigits; ++digits) {
        // %e prints one digit before the point, hence the precision of digits - 1.
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
        // Compared in T, so 12.3f already stops at three digits, "1.23e+01".
        if (T(std::strtod(buffer, nullptr)) == value) break;
    }
    // buffer holds [-]d[.ddd]e[+-]xx
    std::string text = buffer;
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') mantissa += text[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out;
    // 0.00001 is still written out, while 0.000001 becomes "1E-06" and 1e21 becomes "1E+21".
    if (exponent < -5 || exponent >= 21) {
        out = mantissa.substr(0, 1);
        if (mantissa.size() > 1) out += "." + mantissa.substr(1);
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += buffer;
    } else if (exponent < 0) {
        // 0.05 has mantissa "5" and exponent -2: one zero after the point.
        out = "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
    } else if (size_t(exponent) + 1 >= mantissa.size()) {
        // 30 has mantissa "3" and exponent 1, so one zero is appended.
        out = mantissa + std::string(size_t(exponent) + 1 - mantissa.size(), '0');
    } else {
        // Mantissa "123" with exponent 1 splits after two digits: "12.3".
        out = mantissa.substr(0, size_t(exponent) + 1) + "." + mantissa.substr(size_t(exponent) + 1);
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::string ShortestText(double value) { return shortest<double>(value, 17); }
std::string ShortestText(float value) { return shortest<float>(value, 9); }

}  // namespace services
