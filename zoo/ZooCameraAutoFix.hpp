#pragma once
// Fits the orthographic zoo camera to the screen: the reference view is 10.8 by 19.2 world
// units, and every screen sees it 10.8 units wide (a taller screen sees more of the park above and
// below, a wider one less). Sits on the zoo camera's object, after its Camera.
#include "platform/scene/Behaviour.hpp"

class ZooCameraAutoFix : public platform::Behaviour {
public:
    static constexpr float devHeight = 19.2f;  // world units of the reference view
    static constexpr float devWidth = 10.8f;

    // The camera's normal orthographic size for this screen (half the view height, world units).
    float AutoOrthographicSize = 0.0f;

    // Computes AutoOrthographicSize (5.4 / the camera's width over height) and sets it on the
    // camera; nothing without a camera on the object.
    void Awake() override;
};
