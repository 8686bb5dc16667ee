#pragma once
// The zoo as a player reaches it, for the boat's and the popups' scene tests: the game booted
// headless to its home page with a scripted video provider, progress set to a state, then a zoo
// area opened through the scene switcher and played by taps where things show.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "platform/headless/SceneHarness.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"

class Chuan;
class ZooManager;
class ZooUIManager;

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace zoo_trip_test {

class ZooTripTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Progress with zoos 0 .. built - 1 built (zoo level 1, animal level `animalLevel`), the next
    // zoo to build `built`, `animals` animals rescued, `coins` and star level `starLevel`.
    void SetProgress(int built, int animals, int coins, int starLevel, int animalLevel = 1);
    // Opens the zoo area of enclosure `zooIndex` from where the game is and runs until its cover
    // has opened; false when it did not get there.
    bool EnterZoo(int zooIndex);
    // Runs until `scene` is the active scene and, for a zoo scene, its cover has opened.
    bool RunUntilScene(const std::string& scene, double seconds = 10.0);
    std::string ActiveScene() const;

    ZooManager* driver() const;
    ZooUIManager* zooUi() const;
    Chuan* boat() const;

    // Puts the zoo camera on the line where it frames the boat, then taps it (`counter`: its
    // counter sign or marker instead of its hull).
    void TapBoat(bool counter = false);
    // Taps where the zoo camera sees the world point `world`.
    void TapWorld(glm::vec3 world);
    void TapButton(platform::Button* button);
    // Taps the first button at or under `element`.
    void TapElement(platform::GameObject* element);

    std::unique_ptr<platform::SceneHarness> h;
    ScriptedVideoProvider* video = nullptr;
};

}  // namespace zoo_trip_test
