#pragma once
// A glow behind a reward that turns for ever: clockwise at a steady 60 degrees per second (a
// quarter turn every 1.5 s, each continuing from where the last ended), from the moment its
// object is created.
#include "platform/scene/Behaviour.hpp"

class FoGuang : public platform::Behaviour {
public:
    // Starts the turn; it runs until the object is freed.
    void Awake() override;
};
