#pragma once
// The start-up scene's loading bar: loads the game scene "MainScene" behind it. The bar follows
// the load at half scale, so it ends near 0.45, where the game scene's own loading overlay
// (LoadingRunning) picks up.
#include <memory>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class AsyncOperation;
class Slider;
class Text;
}  // namespace platform

class LoadingController : public platform::Behaviour {
public:
    // Set up with the scene.
    platform::ObjectRef<platform::Slider> slider;  // 0..1
    platform::ObjectRef<platform::Text> text;      // "Loading..." with its dots

    // The game scene's load, once asked for (a frame after the scene starts); null before.
    std::shared_ptr<platform::AsyncOperation> PendingLoad() const { return operation_; }

    // Starts the dots and, a frame later, the load with its activation held back; every frame
    // the bar shows the load's progress times 0.5, and activation is allowed once the progress
    // reaches 0.9 (the engine's reading while a load is held), so the game scene follows.
    void Start() override;

private:
    platform::Sequence load();
    std::shared_ptr<platform::AsyncOperation> operation_;
};
