#pragma once
// What every mode of the binary sets up before the first scene: the data folder, its lock and
// its log, the store, the content, the device clock, analytics, language, the random seed and the
// rewarded-video stand-in, installed into platform::GetFacilities() and the services. The back
// end (window or headless) adds haptics, sound and the store front.
#include <memory>
#include <string>

#include "app/LogFile.hpp"
#include "app/Options.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/sqlite/DataDir.hpp"

namespace app {

class Startup {
public:
    // Sets everything up from the command line. On failure Error() says why and the
    // facilities are left untouched. The data folder's lock is held from here to the
    // destructor; when another game holds it, this one reads the stored progress into memory
    // and writes no store, log or analytics file there.
    explicit Startup(const Options& options);
    // Clears the facilities it installed (they point into this object).
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Called once the back end has added haptics, sound and the store front: the progress
    // record's first load (it writes the first-install keys) and the zoo's video picks asking
    // the video service whether a video is ready.
    void BeginGame();

    // Empty when the start-up worked, else a message for the player.
    const std::string& Error() const { return error_; }
    // The data folder in use, ending in '/'.
    const std::string& DataDir() const { return dataDir_; }
    // The clock --clock set, which the back end moves with its frames; null when the
    // system clock is in use.
    platform::ManualClock* SetClock() const { return manualClock_; }

private:
    std::string error_;
    std::string dataDir_;
    std::unique_ptr<platform::DataDirLock> lock_;
    std::unique_ptr<LogFile> log_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::ResourceLoader> resources_;
    std::unique_ptr<platform::DeviceClock> clock_;
    platform::ManualClock* manualClock_ = nullptr;
    std::unique_ptr<platform::AnalyticsSink> analytics_;
    bool installed_ = false;
};

// The data folder for `options`: --data-dir, else the default one; ends in '/', empty when
// no folder can be found.
std::string ChooseDataDir(const Options& options);

}  // namespace app
