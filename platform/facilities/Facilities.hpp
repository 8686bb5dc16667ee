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
    virtual void OpenStorePage() = 0;
    virtual bool CanRequestReview() = 0;
    virtual void RequestReview() = 0;
};

// Everything outside the game that it reaches, injected once at start-up by the back end
// (desktop, browser or headless). Pointers are never owned here and stay valid for the process.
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

// The process-wide facilities. Set before the first scene loads.
Facilities& GetFacilities();

}  // namespace platform
