#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/headless/RecordingAnalytics.hpp"
#include "platform/headless/RecordingHaptics.hpp"
#include "platform/headless/RecordingSound.hpp"
#include "platform/headless/RecordingStoreFront.hpp"

namespace platform {

// How a harness sets the world up.
struct HarnessOptions {
    LocalDateTime now = LocalDateTime::FromLocal(2026, 6, 15, 12, 0, 0, 0, 0);  // device clock at boot
    uint32_t seed = 1;                          // the game's random source
    int screenWidth = 1080;                     // pixels
    int screenHeight = 1920;
    double frameTime = HeadlessBackend::DefaultFrameTime;  // real seconds per frame
    std::string systemLanguage = "English";
    // Resources; empty: the build's content folder.
    std::shared_ptr<ResourceLoader> resources;
    // Stored progress to start from; empty: a fresh in-memory store.
    std::shared_ptr<KeyValueStore> store;
};

// A test's whole world: fresh process-wide records, an in-memory store, a set clock and seed,
// recorders for sound, haptics, analytics and the store front (installed into GetFacilities()),
// and the headless back end to run frames and script the pointer. One at a time. Its
// constructor and its destructor reset every process-wide record (ProcessRecords::ResetAll:
// the engine, the facilities, and each record the program links, the game's included), so
// nothing one harness leaves behind reaches the next. Scenes and templates are registered
// after it is made and before Boot.
//
//     SceneHarness h;                      // fresh engine, store, clock, recorders
//     RegisterTheScenes();                 // whatever registers the scenes under test
//     ASSERT_TRUE(h.Boot("MainScene"));
//     ASSERT_TRUE(h.RunUntil([] { return IsLoaded(); }, 600));
//     h.Tap(540, 960);
//
// To prove progress survives a restart, pass the first harness's store to the second
// (HarnessOptions::store).
class SceneHarness {
public:
    explicit SceneHarness(HarnessOptions options = {});
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Loads scene `name` now (between frames); false when no such scene is registered.
    bool Boot(const std::string& name);

    // Runs `frames` frames.
    void RunFrames(int frames);
    // Runs frames covering at least `seconds` of real time.
    void RunSeconds(double seconds);
    // Runs frames until `predicate` holds (checked before each frame and after the last);
    // false when it still does not after `maxFrames` frames. Tests ASSERT on the result.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

    // The pointer, in screen pixels (origin bottom-left). Each call runs one frame so the frame
    // sees the change: Press goes down at (x, y), MoveTo moves while held or not, Release lifts
    // where the pointer is.
    void Press(float x, float y);
    void MoveTo(float x, float y);
    void Release();
    // Press at `from`, move in `frames` equal steps (one frame each) to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames);
    // Press and release at (x, y), one frame apart: a tap by the game's rule.
    void Tap(float x, float y);

    KeyValueStore& Store() { return *store_; }
    ManualClock& Clock() { return clock_; }
    ResourceLoader& Resources() { return *resources_; }
    RecordingSound& Sound() { return sound_; }
    RecordingHaptics& Haptics() { return haptics_; }
    RecordingAnalytics& Analytics() { return analytics_; }
    RecordingStoreFront& StoreFront() { return storeFront_; }
    HeadlessBackend& Backend() { return backend_; }

private:
    // First of all members: the records are fresh before the backend installs its clock.
    struct FreshRecords {
        FreshRecords();
    } fresh_;
    std::shared_ptr<KeyValueStore> store_;
    std::shared_ptr<ResourceLoader> resources_;
    ManualClock clock_;
    RecordingSound sound_;
    RecordingHaptics haptics_;
    RecordingAnalytics analytics_;
    RecordingStoreFront storeFront_;
    HeadlessBackend backend_;
};

}  // namespace platform
