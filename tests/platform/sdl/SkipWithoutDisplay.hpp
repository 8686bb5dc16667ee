#pragma once
// Tests of the window and the renderer need a display or an offscreen GL context. A machine
// without one skips them; in CI (the environment variable CI set, as .ci/run does) a missing
// context is a broken set-up, so the test fails instead of passing green.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace sdltest {

// Whether CI is set to anything but empty, "0" or "false".
inline bool InCi() {
    const char* ci = std::getenv("CI");
    if (!ci) return false;
    std::string value = ci;
    return !value.empty() && value != "0" && value != "false";
}

}  // namespace sdltest

// Ends the test for want of a display: skipped, or failed in CI. `why` says what was missing.
#define SKIP_WITHOUT_DISPLAY(why)                                                               \
    do {                                                                                        \
        if (sdltest::InCi()) FAIL() << "no display or GL context, and CI is set: " << (why);    \
        GTEST_SKIP() << (why);                                                                  \
    } while (0)
