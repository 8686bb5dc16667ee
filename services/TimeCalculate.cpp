/*
 * Measures named timers by snapshots: StartCal stores the clock and the background total so far,
 * and EndCal subtracts both from their current values. OnApplicationPause makes that shared total
 * grow, once per return to the foreground. One live instance, claimed in Awake, serves all
 * callers.
 */
#include "services/TimeCalculate.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/frame/Time.hpp"

namespace {
TimeCalculate* liveTimeCalculate = nullptr;
}

TimeCalculate* TimeCalculate::FindInstance() { return liveTimeCalculate; }

TimeCalculate& TimeCalculate::Instance() {
    if (!liveTimeCalculate) {
        platform::GameObject* holder = platform::GameObject::Create("TimeCalculate");
        holder->DontDestroyOnLoad();
        TimeCalculate* made = holder->AddComponent<TimeCalculate>();
        // Awake claims the instance; if the object could not wake (never expected), still serve.
        if (!liveTimeCalculate) liveTimeCalculate = made;
    }
    return *liveTimeCalculate;
}

void TimeCalculate::Awake() {
    if (!liveTimeCalculate) liveTimeCalculate = this;
}

void TimeCalculate::OnDestroy() {
    // A surplus instance going away must not unregister the live one.
    if (liveTimeCalculate == this) liveTimeCalculate = nullptr;
}

double TimeCalculate::now() { return platform::Time::realtimeSinceStartup(); }

void TimeCalculate::StartCal(const std::string& timeName) {
    startTimeDic[timeName] = now();
    pauseStartDeltaTimeDic[timeName] = pauseDeltaTime;
}

float TimeCalculate::EndCal(const std::string& timeName) {
    auto start = startTimeDic.find(timeName);
    if (start == startTimeDic.end()) return 0;
    // Only background time after the start counts. Started at 10 s with a total of 3 and ended at
    // 40 s with a total of 8, the timer gives 30 - 5 = 25 s.
    double pausedSinceStart = pauseDeltaTime - pauseStartDeltaTimeDic[timeName];
    double played = (now() - start->second) - pausedSinceStart;
    startTimeDic.erase(start);
    pauseStartDeltaTimeDic.erase(timeName);
    return float(played);
}

float TimeCalculate::GetPauseTime(const std::string& timeName) const {
    auto start = pauseStartDeltaTimeDic.find(timeName);
    if (start == pauseStartDeltaTimeDic.end()) return 0;
    return float(pauseDeltaTime - start->second);
}

void TimeCalculate::PauseCal() {
    // A second pause notification without a resume keeps the first moment, so no background
    // time is lost.
    if (isPaused) return;
    pauseStartTime = now();
    isPaused = true;
}

void TimeCalculate::OnApplicationPause(bool paused) {
    if (paused) {
        PauseCal();
        return;
    }
    // A resume without a pause is ignored; with pauseStartTime at 0 it would add the whole time
    // since startup to the total.
    if (!isPaused) return;
    pauseDeltaTime += now() - pauseStartTime;
    pauseStartTime = 0;
    isPaused = false;
}
