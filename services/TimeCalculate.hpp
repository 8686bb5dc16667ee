#pragma once
#include <map>
#include <string>

#include "platform/scene/Behaviour.hpp"

// Named stopwatches on the engine's real-time clock that leave out the time the app spent in
// the background: the level timer (named by the stage label) reports how long the player
// actually played. Real time, so game-speed changes do not stretch it.
//
// A behaviour on a persistent object that survives scene changes; the first one created is
// the instance. Instance() makes that object when there is none yet.
class TimeCalculate : public platform::Behaviour {
public:
    // The live timer service, created (on a persistent object named "TimeCalculate") on first use.
    static TimeCalculate& Instance();
    // The live instance, or null when none exists yet; creates nothing.
    static TimeCalculate* FindInstance();

    // Starts (or restarts) the timer `timeName` now.
    void StartCal(const std::string& timeName);
    // Seconds the timer `timeName` ran, without background time, and removes it; 0 when it was
    // never started or was already ended.
    float EndCal(const std::string& timeName);
    // Background seconds since the timer `timeName` started (0 for an unknown timer).
    float GetPauseTime(const std::string& timeName) const;
    // Background seconds since the app started.
    float GetPauseTime() const { return float(pauseDeltaTime); }
    // Marks the app as gone to the background now (what a pause notification does).
    void PauseCal();
    // Whether a timer of that name is running.
    bool IsRunning(const std::string& timeName) const { return startTimeDic.count(timeName) != 0; }

    void Awake() override;
    void OnDestroy() override;
    // Background (true) and back (false): the time in between is added to the paused total.
    void OnApplicationPause(bool paused) override;

private:
    static double now();

    double pauseStartTime = 0;   // real seconds at the last pause, while in the background
    bool isPaused = false;       // a pause at second 0 still counts
    double pauseDeltaTime = 0;   // total background seconds
    std::map<std::string, double> startTimeDic;
    std::map<std::string, double> pauseStartDeltaTimeDic;
};
