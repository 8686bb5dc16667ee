#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/facilities/BackAction.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/frame/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/sdl/DesktopWindow.hpp"
#include "tests/support/PointerLog.hpp"
#include "tests/platform/sdl/SkipWithoutDisplay.hpp"

// Closing the window unloads the GL driver before the sanitizer's leak report, so the few bytes
// the driver still holds at exit come with no stack the suppressions could match. The leak
// check of this program is off; the renderer's tests, which keep their context, still check.
extern "C" __attribute__((used)) int __lsan_is_turned_off() { return 1; }

using namespace platform;

namespace {

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = 2;  // a double click: still a press of its own
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<SceneHarness>();
        SceneManager::RegisterScene("Pointer", [](Scene&) { GameObject::Create("log")->AddComponent<PointerLog>(); });
        ASSERT_TRUE(harness->Boot("Pointer"));
        log = GameObject::Find("log")->GetComponent<PointerLog>();
    }

    // Opens a 540 x 960 window (offscreen here) that runs `frames` frames.
    bool open(sdl::DesktopWindow& window, int frames, std::string* error) {
        sdl::DesktopOptions options;
        options.frames = frames;
        return window.Open(options, error);
    }

    std::unique_ptr<SceneHarness> harness;
    PointerLog* log = nullptr;
};

}  // namespace

TEST_F(DesktopWindowTest, MouseAndFirstFingerBecomeThePointerFromTheBottomLeft) {
    sdl::DesktopWindow window;
    std::string error;
    if (!open(window, 6, &error)) SKIP_WITHOUT_DISPLAY(error);
    EXPECT_TRUE(window.IsOffscreen());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(mouseButton(true, 100, 200));
    push(mouseButton(false, 100, 200));
    push(mouseButton(true, 300, 10, SDL_BUTTON_RIGHT));  // other buttons are not the pointer
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));         // a second finger is ignored
    push(finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    push(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(log->entries, (std::vector<std::string>{"down 100,760", "up 100,760", "down 270,720", "up 270,720"}));
}

TEST_F(DesktopWindowTest, EscapeAsksTheGameFirstAndQuitsWhenItDoesNothing) {
    sdl::DesktopWindow window;
    std::string error;
    if (!open(window, 1000, &error)) SKIP_WITHOUT_DISPLAY(error);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    int asked = 0;
    // The game closes a popup the first time, and has nothing left to close the second.
    BackAction::SetGameHandler([&] { return ++asked == 1; });
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    push(escape);
    push(escape);
    EXPECT_EQ(window.Run(), 0);
    EXPECT_EQ(asked, 2);
    EXPECT_LT(log->entries.size(), 1000u);  // it stopped long before the frame limit
}
