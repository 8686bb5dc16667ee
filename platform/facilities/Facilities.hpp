#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/AnalyticsValue.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"

namespace platform {

// One medium-impact haptic pulse.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void MediumImpact() = 0;
};

// Plays named sound groups ("Click", "Coin", ...).
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const std::string& group) = 0;
    virtual void SetMuted(bool muted) = 0;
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
