#include "app/HeadlessMode.hpp"

#include <iostream>

#include "app/AutoPlayer.hpp"
#include "app/FirstScene.hpp"
#include "app/GameStart.hpp"
#include "app/Startup.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/headless/RecordingHaptics.hpp"
#include "platform/headless/RecordingSound.hpp"
#include "platform/headless/RecordingStoreFront.hpp"
#include "progress/ProgressDump.hpp"

namespace app {

int RunHeadless(const Options& options) {
    Startup startup(options);
    if (!startup.Error().empty()) {
        platform::LogLine("ball-isle: " + startup.Error());
        return 2;
    }
    if (!options.demoBalls)
        if (std::string problem = CheckGameContent(); !problem.empty()) {
            platform::LogLine("ball-isle: " + problem);
            return 1;
        }
    // Counts only: a bot run of a thousand levels asks for tens of thousands of sounds.
    platform::RecordingSound sound(platform::RecordingSound::Order::CountsOnly);
    platform::RecordingHaptics haptics;
    platform::RecordingStoreFront storeFront;
    platform::Facilities& facilities = platform::GetFacilities();
    facilities.sound = &sound;
    facilities.haptics = &haptics;
    facilities.storeFront = &storeFront;

    // With --print-progress stdout carries only the progress object; the run reports go to stderr.
    std::ostream& report = options.printProgress ? std::cerr : std::cout;
    startup.BeginGame();
    platform::Screen::SetSize(options.windowWidth, options.windowHeight);
    LoadFirstScene(options);

    // A set clock moves with the simulated frames, so idle time passes as it would.
    platform::HeadlessBackend backend(startup.SetClock());
    backend.SetPointer(false, glm::vec2(options.windowWidth / 2.0f, options.windowHeight / 2.0f));
    int code = 0;
    int frames = 0;
    if (options.autoplay) {
        code = RunAutoPlayer(options, report, [&backend](const AutoPlayer::Pointer& pointer) {
            backend.SetPointer(pointer.down, pointer.position);
            backend.Step();
        });
        frames = int(backend.Frames());
    } else {
        frames = options.frames.value_or(DefaultHeadlessFrames);
        backend.Run(frames);
    }
    report << "headless: " << frames << " frames, " << platform::Time::time() << " s of game time, " << sound.Total()
           << " sounds, " << haptics.Pulses() << " haptic pulses; data in "
           << (startup.DataDir().empty() ? std::string("memory only") : startup.DataDir());
    // What the home page told the player, for a run nobody watched.
    if (facilities.store->Keeping() != platform::StoreKeeping::Kept)
        report << " (progress not kept: " << platform::StoreKeepingName(facilities.store->Keeping()) << ")";
    report << std::endl;
    // Each cue by name, so a run without an audio device still shows what it would have played.
    report << "headless sounds: " << sound.Summary() << std::endl;

    if (options.printProgress) std::cout << progress::ProgressDump(*facilities.store) << std::endl;

    // The scene's objects go while the store and the recorders are still there for OnDestroy.
    platform::Engine::Reset();
    facilities.sound = nullptr;
    facilities.haptics = nullptr;
    facilities.storeFront = nullptr;
    return code;
}

}  // namespace app
