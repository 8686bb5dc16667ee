#pragma once
// Fits the game camera to tall phones: a wider view on screens taller than 1.93 times their
// width, so the model keeps its margin at the sides; and on screens narrower still, a view wide
// enough to hold the model's width however the camera has swung round it.
#include "platform/scene/Behaviour.hpp"

class MainCameraAutoFix : public platform::Behaviour {
public:
    // Height over width from which the wider view is used.
    static constexpr float TallScreenRatio = 1.93f;
    static constexpr float NormalFieldOfView = 50.0f;  // degrees, vertical
    static constexpr float TallFieldOfView = 60.0f;    // degrees, vertical
    // The widest view a very narrow screen is given (degrees, vertical): past it a perspective
    // view degenerates, so a sliver of a window shows the middle of the model.
    static constexpr float WidestFieldOfView = 160.0f;

    // The tangent of half the horizontal angle the widest model fills, seen from the game camera
    // from any side (the hollow box and the pyramid across their diagonals, 0.275): what a tall
    // screen's view holds across at least.
    static constexpr float ModelHalfWidthTangent = 0.28f;

    // The vertical field of view for a screen of `width` x `height` pixels: 50 degrees when
    // height / width is below 1.93, else 60; widened on screens so narrow that 60 degrees
    // would show less across than ModelHalfWidthTangent (from about 2.06 on), up to
    // WidestFieldOfView.
    static float FieldOfViewFor(int width, int height);

    // When the camera is created: sets the field of view of the camera on this object for the
    // present screen (nothing without a camera).
    void Awake() override;
};
