#include "app/WindowMode.hpp"

#include <iostream>
#include <optional>
#include <string>

#include "app/AutoPlayer.hpp"
#include "app/FirstScene.hpp"
#include "app/GameStart.hpp"
#include "app/Startup.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Time.hpp"
#include "platform/sdl/DesktopDevice.hpp"
#include "platform/sdl/DesktopWindow.hpp"
#include "platform/sdl/OpenAlSound.hpp"
#include "menus/QuitPrompt.hpp"

namespace app {
namespace {

// The screenshots asked for after the last frame that ran, as --screenshot writes them; empty
// when every one was due.
std::string missedScreenshots(const Options& options, int framesRun) {
    std::string missed;
    for (const ScreenshotRequest& shot : options.screenshots)
        if (shot.frame > framesRun) missed += (missed.empty() ? "" : ", ") + std::to_string(shot.frame) + ":" + shot.path;
    return missed;
}

}  // namespace

// The desktop window (platform/sdl) with the game, or the renderer's demo with --demo balls N.
int RunWindow(const Options& options) {
    Startup startup(options);
    if (!startup.Error().empty()) {
        platform::LogLine("ball-isle: " + startup.Error());
        return 2;
    }
    // Before the window opens: a game that cannot deal a level says so and shows nothing.
    if (!options.demoBalls)
        if (std::string problem = CheckGameContent(); !problem.empty()) {
            platform::LogLine("ball-isle: " + problem);
            return 1;
        }
    platform::sdl::DesktopOptions desktop;
    desktop.width = options.windowWidth;
    desktop.height = options.windowHeight;
    desktop.fullscreen = options.fullscreen;
    desktop.frames = options.frames;
    for (const ScreenshotRequest& shot : options.screenshots) desktop.screenshots.emplace_back(shot.frame, shot.path);

    // The bot plays through the window's pointer until its levels are played; the pictures
    // asked for are taken on the way.
    std::optional<AutoPlayer> bot;
    if (options.autoplay) {
        bot.emplace(AutoPlaySettings(options, &std::cout));
        desktop.exitAfterScreenshots = false;
        desktop.scriptPointer = [&bot](bool& down, glm::vec2& position) {
            AutoPlayer::Pointer pointer = bot->NextPointer();
            down = pointer.down;
            position = pointer.position;
        };
        desktop.keepRunning = [&bot] {
            bot->AfterFrame();
            return !bot->Done();
        };
    }

    platform::sdl::DesktopWindow window;
    std::string error;
    if (!window.Open(desktop, &error)) {
        platform::LogLine("ball-isle: " + error);
        return 1;
    }
    platform::Facilities& facilities = platform::GetFacilities();
    platform::sdl::OpenAlSound sound(facilities.resources);
    platform::sdl::DesktopHaptics haptics;
    platform::sdl::DesktopStoreFront storeFront;
    facilities.sound = &sound;
    facilities.haptics = &haptics;
    facilities.storeFront = &storeFront;

    // Escape with no popup of the game open asks before the window closes.
    QuitPrompt::Install([&window] { window.RequestQuit(); });
    startup.BeginGame();
    LoadFirstScene(options);
    // A run whose length is known was refused up front if it would carry the clock past what
    // the progress can store; an open-ended one stops the clock there instead.
    platform::ManualClock* clock = startup.SetClock();
    if (clock) clock->StopAt(platform::LatestIsoDateTime(clock->Now().offsetMinutes));
    // The window draws one frame before it checks the count: --frames 0 opens it and runs none.
    int code = options.frames == 0 ? 0 : window.Run(clock);
    QuitPrompt::Uninstall();
    // Closed early by the player (or Escape): say which pictures were never written.
    std::string missed = missedScreenshots(options, platform::Time::frameCount());
    if (!missed.empty()) {
        platform::LogLine("ball-isle: the window closed after frame " + std::to_string(platform::Time::frameCount()) +
                          ", so no picture was written for --screenshot " + missed);
        code = 1;
    }

    if (bot && FinishAutoPlay(*bot, std::cout, platform::Time::frameCount()) != 0) code = 1;

    // The scene's objects go while the facilities they may call are still there.
    platform::Engine::Reset();
    facilities.sound = nullptr;
    facilities.haptics = nullptr;
    facilities.storeFront = nullptr;
    return code;
}

}  // namespace app
