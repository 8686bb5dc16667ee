#pragma once
// Fits the game camera to tall phones: a wider view on screens taller than 1.93 times their
// width, so the model keeps its margin at the sides.
#include "platform/scene/Behaviour.hpp"

class MainCameraAutoFix : public platform::Behaviour {
public:
    // Height over width from which the wider view is used.
    static constexpr float TallScreenRatio = 1.93f;
    static constexpr float NormalFieldOfView = 50.0f;  // degrees, vertical
    static constexpr float TallFieldOfView = 60.0f;    // degrees, vertical

    // The vertical field of view for a screen of `width` x `height` pixels: 50 degrees when
    // height / width is below 1.93, else 60.
    static float FieldOfViewFor(int width, int height);

    // When the camera is created: sets the field of view of the camera on this object for the
    // present screen (nothing without a camera).
    void Awake() override;
};
