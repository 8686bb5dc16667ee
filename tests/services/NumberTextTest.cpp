/*
 * Checks that ShortestText writes doubles and floats with no more digits than the value needs,
 * including zero, exponents and infinity.
 */
#include <gtest/gtest.h>

#include <limits>

#include "services/NumberText.hpp"

namespace {

// Negative zero loses its sign, and 1e21 is the first power of ten here written with an exponent.
TEST(NumberTextTest, ShortestTextOfDoubles) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0, "0"}, {-0.0, "0"}, {1, "1"}, {30, "30"}, {-2, "-2"}, {100, "100"}, {0.5, "0.5"},
        {0.1, "0.1"}, {12.5, "12.5"}, {123456.789, "123456.789"}, {0.00012, "0.00012"},
        {1e20, "100000000000000000000"}, {1e21, "1E+21"}, {1.5e-7, "1.5E-07"}, {1.0 / 3, "0.3333333333333333"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(services::ShortestText(c.value), c.text) << c.value;
}

// Widened to double, 12.3f would read 12.300000190734863.
TEST(NumberTextTest, ShortestTextOfFloatsUsesFloatDigits) {
    struct Case { float value; const char* text; };
    const Case cases[] = {{12.3f, "12.3"}, {30.0f, "30"}, {0.1f, "0.1"}, {29.999998f, "29.999998"}, {1.0f / 3, "0.33333334"}};
    for (const Case& c : cases) EXPECT_EQ(services::ShortestText(c.value), c.text) << c.value;
}

}  // namespace
