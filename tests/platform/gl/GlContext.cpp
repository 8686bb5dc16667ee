/*
 * Hands the renderer tests their GL contexts, made on first use and kept in function-local statics
 * for the rest of the process. UseContext starts SDL and owns the shared window; UseSizedContext
 * goes through it first and then adds one window per size. Both change which context is current,
 * so a test draws into whichever was asked for last.
 */
#include "GlContext.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <epoxy/gl.h>
#include "platform/sdl/GlAttributes.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The GL driver's libraries keep dynamic thread-local blocks whose bookkeeping the sanitizer's
// leak check misreads at exit (it follows a bogus block and crashes after every test passed), so
// the check leaves those blocks alone in the renderer's tests.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace rendertest {

bool UseContext(std::string* why) {
    static SDL_Window* window = nullptr;
    static SDL_GLContext context = nullptr;
    static bool tried = false;
    if (!tried) {
        // Set before the work starts, so a machine that fails once is not tried again: later calls
        // go straight to the check for a missing context.
        tried = true;
        // The final 0 means do not overwrite, so a driver already chosen in the environment wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            if (why) *why = SDL_GetError();
            return false;
        }
        // SDL applies GL attributes when a window is created, so they must be requested before
        // that.
        platform::sdl::RequestGameGlAttributes();
        window = SDL_CreateWindow("render tests", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
    }
    if (!context) {
        if (why) *why = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    return true;
}

bool UseSizedContext(int width, int height, std::string* why) {
    if (!UseContext(why)) return false;  // SDL and its attributes
    struct Sized {
        int width, height;
        SDL_Window* window;
        SDL_GLContext context;
    };
    static std::vector<Sized> made;
    for (const Sized& s : made)
        if (s.width == width && s.height == height) {
            SDL_GL_MakeCurrent(s.window, s.context);
            return true;
        }
    SDL_Window* window = SDL_CreateWindow("render tests", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (why) *why = std::string("no GL context: ") + SDL_GetError();
        return false;
    }
    made.push_back({width, height, window, context});
    SDL_GL_MakeCurrent(window, context);
    return true;
}

glm::ivec4 PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int yFromTop) {
    // Four bytes per pixel, rows from the top: at width 256, x = 2 and yFromTop = 1 give (256 + 2)
    // * 4 = 1032. Nothing checks the range, so the caller must stay inside the picture.
    size_t i = (size_t(yFromTop) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void RendererFixture::SetUp() {
    std::string why;
    if (!UseContext(&why)) SKIP_WITHOUT_DISPLAY(why);
    ASSERT_TRUE(renderer.Init(&why)) << why;
}

void RendererFixture::TearDown() {
    // glGetError reads the current context, and a test may have switched to a sized one, so the
    // shared one is made current again first.
    if (!IsSkipped() && UseContext(nullptr)) {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BALL_ISLE_CONTENT_DIR) + "/Locales"))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    // Directory iteration has no defined order, so sorting keeps the list the same on every
    // machine.
    std::sort(codes.begin(), codes.end());
    return codes;
}

}  // namespace rendertest
