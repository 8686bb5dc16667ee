#include "services/NumberText.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace services {
namespace {

// Tries precisions from 1 up and keeps the first text that reads back exactly; %g never
// writes a trailing ".0" or trailing zeros.
template <class T>
std::string shortest(T value, int maxDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buffer[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        if (T(std::strtod(buffer, nullptr)) == value) break;
    }
    return buffer;
}

}  // namespace

std::string ShortestText(double value) { return shortest<double>(value, 17); }
std::string ShortestText(float value) { return shortest<float>(value, 9); }

}  // namespace services
