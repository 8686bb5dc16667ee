#pragma once
// A glow behind a reward that turns for ever: clockwise at a steady 60 degrees per second (a
// quarter turn every 1.5 s, each continuing from where the last ended), from the moment its
// object is created (for an object built switched off: when it first becomes active).
#include "platform/scene/Behaviour.hpp"

class FoGuang : public platform::Behaviour {
public:
    // Starts the turn; it runs, shown or hidden, until the object is freed.
    void Awake() override;
};
