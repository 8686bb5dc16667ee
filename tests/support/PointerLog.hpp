#pragma once
// A behaviour that writes what the game saw of the pointer each frame, in screen pixels:
// "down x,y" on the press, "held x,y" on later frames while held, "up x,y" on the release, and
// "other button" whenever a button other than the pointer's is seen.
#include <string>
#include <vector>

#include "platform/frame/Input.hpp"
#include "platform/scene/Behaviour.hpp"

class PointerLog : public platform::Behaviour {
public:
    std::vector<std::string> entries;
    void Update() override {
        using platform::Input;
        glm::vec2 p = Input::mousePosition();
        std::string at = std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
        if (Input::GetMouseButtonDown(0)) entries.push_back("down " + at);
        if (Input::GetMouseButtonUp(0)) entries.push_back("up " + at);
        if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) entries.push_back("held " + at);
        if (Input::GetMouseButtonDown(1) || Input::GetMouseButton(1)) entries.push_back("other button");
    }
};
