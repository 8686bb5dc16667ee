#pragma once
// The game scene's loading overlay during its first initialisation: it picks up the bar where
// the start-up scene left it (45 %) and climbs towards the loading percent the event hub
// announces (onLoadingChange: 50 up to 99), at most 3 points a frame, so the bar moves smoothly
// however the work is spread. It is hidden when the initialisation ends, before it fills.
#include <cstdint>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Slider;
class Text;
}  // namespace platform

class LoadingRunning : public platform::Behaviour {
public:
    // Percent points the bar may climb in one frame.
    static constexpr int MaxStepPerFrame = 3;
    // Where the bar starts: the start-up scene's bar ends there.
    static constexpr int StartPercent = 45;

    // Set up with the scene.
    platform::ObjectRef<platform::Slider> slider;  // 0..1
    platform::ObjectRef<platform::Text> text;      // "Loading..." with its dots

    int currentPercent = 0;  // what the bar shows, percent
    int aimPercent = 0;      // the last loading percent announced, percent

    // The handler of the hub's onLoadingChange: aimPercent := aim.
    void onPercentChange(int aim);

    // Listens to onLoadingChange while active, so a hidden overlay is never told.
    void OnEnable() override;
    void OnDisable() override;
    // Starts the dots; the bar at 45 %, and both percents 45.
    void Start() override;
    // Climbs towards the aim by the difference but at most 3 points, and shows currentPercent.
    void Update() override;

private:
    uint64_t subscription_ = 0;
};
