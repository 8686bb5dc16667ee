/*
 * Answers questions about time straight from the state EngineState::Get() returns, keeping no copy
 * of its own.
 */
#include "platform/frame/Time.hpp"

#include <algorithm>

#include "platform/frame/EngineInternal.hpp"

namespace platform {

double Time::realtimeSinceStartup() { return EngineState::Get().Realtime(); }
float Time::unscaledDeltaTime() { return EngineState::Get().unscaledDelta; }
float Time::deltaTime() { return EngineState::Get().delta; }
float Time::time() { return float(EngineState::Get().gameTime); }
double Time::timeAsDouble() { return EngineState::Get().gameTime; }
float Time::timeScale() { return EngineState::Get().timeScale; }
// Negative scales are stored as 0, so -0.5 pauses game time instead of running it backwards.
void Time::SetTimeScale(float scale) { EngineState::Get().timeScale = std::max(scale, 0.0f); }
int Time::frameCount() { return EngineState::Get().frame; }

}  // namespace platform
