#pragma once
// Comparisons of vectors and rotations, component by component within a tolerance. A failure
// names both values and is reported at the caller's line.
#include <gtest/gtest.h>

#include <cmath>
#include <source_location>
#include <sstream>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

template <glm::length_t N>
std::string VectorText(const glm::vec<N, float>& v) {
    std::ostringstream out;
    out << "(";
    for (glm::length_t i = 0; i < N; ++i) out << (i ? ", " : "") << v[i];
    out << ")";
    return out.str();
}

// Success when every component of `actual` is within `tolerance` of `expected`:
// EXPECT_TRUE(VectorNear(hit.point, {0, 1, 2}, 1e-3f)) << c.name;
template <glm::length_t N>
::testing::AssertionResult VectorNear(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected,
                                      float tolerance) {
    for (glm::length_t i = 0; i < N; ++i)
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))  // a NaN fails too
            return ::testing::AssertionFailure() << VectorText(actual) << " is not within " << tolerance << " of "
                                                 << VectorText(expected);
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult VectorNear(glm::vec2 actual, glm::vec2 expected, float tolerance) {
    return VectorNear<2>(actual, expected, tolerance);
}
inline ::testing::AssertionResult VectorNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    return VectorNear<3>(actual, expected, tolerance);
}

// Expects VectorNear(actual, expected, tolerance).
inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f,
                       std::source_location where = std::source_location::current()) {
    if (::testing::AssertionResult near = VectorNear(actual, expected, tolerance); !near)
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << near.message();
}

// Expects `a` and `b` to be the same turn (a quaternion and its negation are).
inline void ExpectSameRotation(glm::quat a, glm::quat b, std::source_location where = std::source_location::current()) {
    float alignment = std::abs(glm::dot(a, b));
    if (!(std::fabs(alignment - 1.0f) <= 1e-4f))
        ADD_FAILURE_AT(where.file_name(), int(where.line()))
            << "rotations differ: |dot| is " << alignment << ", not 1";
}
