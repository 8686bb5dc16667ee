#pragma once
// An offscreen GL 3.3 core context for rendering tests (SDL's offscreen driver: no display).
// A test without it ends with SKIP_WITHOUT_DISPLAY: skipped here, failed in CI.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/gl/Renderer.hpp"
#include "tests/platform/sdl/SkipWithoutDisplay.hpp"

namespace rendertest {

// The window's size in pixels.
constexpr int kSize = 256;
// Makes the shared context current; false (with the reason) when this machine cannot give one.
// SDL_VIDEODRIVER, when set, picks the driver; else SDL's offscreen one.
bool UseContext(std::string* why);
// Makes current a context whose window is `width` x `height` pixels (made on first use, one per
// size), for pictures of a whole phone screen; UseContext switches back.
bool UseSizedContext(int width, int height, std::string* why);

// The translation codes the game ships (the files of content/Locales), sorted: the look tests
// run once per language.
std::vector<std::string> ShippedLanguages();

// One pixel of a top-row-first RGBA picture.
glm::ivec4 PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int yFromTop);

// A renderer made on the shared context for each test; the test fails if it leaves a GL error,
// since every path must stay inside what GL (and so WebGL2) accepts.
class RendererFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::gl::Renderer renderer;
};

}  // namespace rendertest
