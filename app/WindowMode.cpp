#include "app/WindowMode.hpp"

#include "app/FirstScene.hpp"
#include "app/Startup.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/sdl/DesktopDevice.hpp"
#include "platform/sdl/DesktopWindow.hpp"
#include "platform/sdl/OpenAlSound.hpp"
#include "menus/QuitPrompt.hpp"

namespace app {

// The desktop window (platform/sdl) with the game, or the renderer's demo with --demo balls N.
int RunWindow(const Options& options) {
    Startup startup(options);
    if (!startup.Error().empty()) {
        platform::LogLine("ball-isle: " + startup.Error());
        return 2;
    }
    platform::sdl::DesktopOptions desktop;
    desktop.width = options.windowWidth;
    desktop.height = options.windowHeight;
    desktop.fullscreen = options.fullscreen;
    desktop.frames = options.frames;
    for (const ScreenshotRequest& shot : options.screenshots) desktop.screenshots.emplace_back(shot.frame, shot.path);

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
    int code = window.Run(startup.SetClock());
    QuitPrompt::Uninstall();

    // The scene's objects go while the facilities they may call are still there.
    platform::Engine::Reset();
    facilities.sound = nullptr;
    facilities.haptics = nullptr;
    facilities.storeFront = nullptr;
    return code;
}

}  // namespace app
