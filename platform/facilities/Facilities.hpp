#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/AnalyticsValue.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/facilities/ToneRecipe.hpp"

namespace platform {

// One medium-impact haptic pulse.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void MediumImpact() = 0;
};

// Plays the sound groups the game names. A group sounds as its recording, the WAV resource
// "Sounds/<group>", when there is one; else as its tone recipe; else as a short placeholder blip
// whose pitch comes from the name. Sounds overlap; how many at once is the back end's.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays `group` once at full volume from its start; nothing while muted.
    virtual void Play(const std::string& group) = 0;
    // While muted, Play plays nothing (what already plays may finish or stop: the back end's).
    virtual void SetMuted(bool muted) = 0;
    // The sounds of groups without a recording, replacing any given before; the game gives
    // them once at start-up.
    virtual void SetToneRecipes(ToneRecipeBook recipes) = 0;
};

// Where analytics events and user properties go: a JSON-lines file, the console, a recorder.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsAttributes& attributes) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The store page and the in-app review request.
class StoreFront {
public:
    virtual ~StoreFront() = default;
    // Shows the store page at `address` (the caller's setting; only http and https addresses
    // are opened): a new tab in the browser, a log line on the desktop, a record in tests.
    virtual void OpenStorePage(const std::string& address) = 0;
    // Whether the platform allows asking for a rating now.
    virtual bool CanRequestReview() = 0;
    virtual void RequestReview() = 0;
};

// Everything outside the game that it reaches, installed by whoever starts the run. This struct
// owns nothing: each facility belongs to the code that made it and lives as long as that does.
// - Desktop window and headless runs: the start-up wiring (app/) makes the store, resources,
//   clock and analytics; the run itself makes the sound, haptics and store front. When the run
//   ends it calls Engine::Reset first, so OnDisable/OnDestroy can still reach them, then sets
//   each pointer back to null before the facility is freed.
// - Browser page: made once at page start and never freed; they last as long as the page.
// - Tests: a SceneHarness owns one of each for its lifetime and empties the whole struct
//   (after Engine::Reset) when it goes.
// A pointer is null outside those times, and `analytics` also in desktop runs without a data
// folder: callers check before use.
struct Facilities {
    KeyValueStore* store = nullptr;
    ResourceLoader* resources = nullptr;
    DeviceClock* clock = nullptr;
    Haptics* haptics = nullptr;
    SoundPlayer* sound = nullptr;
    AnalyticsSink* analytics = nullptr;
    StoreFront* storeFront = nullptr;
    std::string systemLanguage = "English";  // the platform's language name ("Russian", "ChineseTraditional", ...)
    std::string dataDir;                      // the player's data folder; empty in memory-only runs
};

// The process-wide facilities (one static record, never freed). Filled before the first scene
// loads; see Facilities for who owns what it points to.
Facilities& GetFacilities();

}  // namespace platform
