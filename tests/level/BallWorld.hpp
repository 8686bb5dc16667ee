#pragma once
// What the ball and pool tests share: a headless world with the ball template registered, a
// way to make balls under a holder, and a capture of the diagnostic log.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "level/Ball.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Templates.hpp"
#include "platform/scene/Transform.hpp"

namespace ball_test {

inline platform::HarnessOptions WithFrameTime(double frameTime) {
    platform::HarnessOptions options;
    options.frameTime = frameTime;
    return options;
}

// A fresh harness (simulated time, `frameTime` seconds a frame) booted into an empty scene, with
// the ball template registered. One at a time, like the harness.
class BallWorld {
public:
    explicit BallWorld(double frameTime = platform::HeadlessBackend::DefaultFrameTime) : h(WithFrameTime(frameTime)) {
        level::RegisterBallTemplate();
        platform::SceneManager::RegisterScene("Balls", [](platform::Scene&) {});
        h.Boot("Balls");
    }

    // A shown ball from the template under `parent` (nullptr: a root) at local position `at`.
    Ball* MakeBall(platform::Transform* parent, glm::vec3 at) {
        platform::GameObject* object = platform::Templates::Instantiate(level::BallTemplatePath, parent);
        Ball* ball = object->GetComponent<Ball>();
        ball->SetLocalPos(at);
        return ball;
    }

    platform::SceneHarness h;
};

// Collects the diagnostic log's lines while it lives.
class LogCapture {
public:
    LogCapture() {
        platform::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { platform::SetLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace ball_test
