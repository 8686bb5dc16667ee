#pragma once
// A diagnostic overlay that can be placed in a scene: the smoothed frame time and frame rate,
// white, in the top-left corner, in a font of a fortieth of the screen height.
//
// Place it on a root object: it draws on a canvas of its own on that object (over the game's)
// and makes its text below it.
#include <string>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Text;
}

class FPSDesp : public platform::Behaviour {
public:
    // Share of the way the smoothed frame time moves to each new frame's time.
    static constexpr float Smoothing = 0.1f;
    // Sorting order of its canvas: over every page, popup and card.
    static constexpr int CanvasSortingOrder = 32000;

    // "{ms:0.0} ms ({fps:0.} fps)" for a frame time of `seconds` (halves rounded away from
    // zero); empty for a frame time of 0 or less.
    static std::string FormatFrameTime(float seconds);

    // The smoothed real frame time, seconds (0 before the first frame).
    float SmoothedFrameTime() const { return deltaTime; }
    // The text it draws, or null before it woke.
    platform::Text* Label() const { return label_.get(); }

    // Makes its canvas and text.
    void Awake() override;
    // Moves the smoothed frame time 10 % of the way to this frame's real frame time.
    void Update() override;
    // Writes the text, sized for the present screen.
    void LateUpdate() override;

private:
    float deltaTime = 0.0f;
    platform::ObjectRef<platform::Text> label_;
};
