/*
 * Builds a headless world for one test and drives it frame by frame. The constructor resets the
 * process records, creates the members, then points the shared facilities at them. From there the
 * run and pointer calls all go through the back end: a pointer call sets the pointer first and
 * then steps one frame, and Drag and Tap are sequences of such calls.
 */
#include "platform/headless/MemoryStore.hpp"
#include "platform/headless/SceneHarness.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/ProcessRecords.hpp"
#include "platform/frame/Random.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/frame/Screen.hpp"

namespace platform {

SceneHarness::FreshRecords::FreshRecords() { ProcessRecords::ResetAll(); }

SceneHarness::SceneHarness(HarnessOptions options)
    : fresh_(),
      store_(options.store ? options.store : std::shared_ptr<KeyValueStore>(CreateMemoryStore())),
      resources_(options.resources ? options.resources
                                   : std::shared_ptr<ResourceLoader>(CreateFolderResources(DefaultContentRoot()))),
      clock_(options.now),
      backend_(&clock_, options.frameTime) {
    Screen::SetSize(options.screenWidth, options.screenHeight);
    SeedRandom(options.seed);
    Facilities& f = GetFacilities();
    // The facilities get bare pointers to what this harness holds, so the destructor resets them
    // before the members go.
    f.store = store_.get();
    f.resources = resources_.get();
    f.clock = &clock_;
    f.haptics = &haptics_;
    f.sound = &sound_;
    f.analytics = &analytics_;
    f.storeFront = &storeFront_;
    f.systemLanguage = options.systemLanguage;
}

SceneHarness::~SceneHarness() {
    // The engine goes first, while objects may still call facilities from OnDisable/OnDestroy;
    // the facilities are emptied with the other records after it.
    ProcessRecords::ResetAll();
}

bool SceneHarness::Boot(const std::string& name) {
    if (!SceneManager::HasScene(name)) return false;
    SceneManager::LoadScene(name);
    return true;
}

void SceneHarness::RunFrames(int frames) { backend_.Run(frames); }

void SceneHarness::RunSeconds(double seconds) {
    // Rounds up to whole frames. The 1e-9 absorbs floating-point error: a quotient of
    // 60.00000000001 gives 60 frames, not 61.
    int frames = int(std::ceil(seconds / backend_.FrameTime() - 1e-9));
    backend_.Run(std::max(frames, 0));
}

bool SceneHarness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        backend_.Step();
    }
    return predicate();
}

void SceneHarness::Press(float x, float y) {
    backend_.SetPointer(true, {x, y});
    backend_.Step();
}

void SceneHarness::MoveTo(float x, float y) {
    // Passes the present button state along, so a move neither presses nor lifts.
    backend_.SetPointer(backend_.PointerDown(), {x, y});
    backend_.Step();
}

void SceneHarness::Release() {
    backend_.SetPointer(false, backend_.PointerPosition());
    backend_.Step();
}

void SceneHarness::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from.x, from.y);
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        // Worked out from the start each time, so rounding errors do not add up. From x = 0 to 100
        // in 4 frames the stops are 25, 50, 75 and 100; with Press and Release the drag runs 6
        // frames.
        glm::vec2 at = from + (to - from) * (float(i) / float(frames));
        MoveTo(at.x, at.y);
    }
    Release();
}

void SceneHarness::Tap(float x, float y) {
    Press(x, y);
    Release();
}

}  // namespace platform
