#pragma once
// A bar that shows a value between 0 and 1: its fill rectangle reaches that fraction of the
// way across its parent (a loading bar's track), from the left.
#include "platform/scene/Component.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

class RectTransform;

class Slider : public Component {
public:
    // The element that grows with the value; it should sit inside the track with anchors from
    // the left edge. Its right anchor is moved; nothing else about it is touched.
    ObjectRef<RectTransform> fillRect;

    // The value shown, 0..1.
    float value() const { return value_; }
    // Sets the value, held to 0..1, and moves the fill's right anchor to it at once.
    void SetValue(float value);

private:
    float value_ = 0.0f;
};

}  // namespace platform
