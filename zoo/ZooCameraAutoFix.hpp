#pragma once
// Fits the orthographic zoo camera to the screen: the reference view is 10.8 by 19.2 world
// units; a screen wider or narrower than that widens the view so the park is never cut short.
// Sits on the zoo camera's object.
#include "platform/scene/Behaviour.hpp"

class ZooCameraAutoFix : public platform::Behaviour {
public:
    static constexpr float devHeight = 19.2f;  // world units of the reference view
    static constexpr float devWidth = 10.8f;

    // The camera's normal orthographic size for this screen (half the view height, world units).
    float AutoOrthographicSize = 0.0f;

    // Computes AutoOrthographicSize from the screen and sets it on the camera.
    void Awake() override;
};
