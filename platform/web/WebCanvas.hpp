#pragma once
#include <glm/vec2.hpp>

namespace platform {

// The page's one canvas ("#canvas") and its WebGL2 context. The canvas fills the window in CSS
// pixels; its drawing buffer is that size times the device pixel ratio, so a phone draws at its
// real resolution. Screen pixels everywhere in the game are drawing-buffer pixels.
class WebCanvas {
public:
    // Makes the WebGL2 context current: no antialiasing (it triples the cost), depth and stencil
    // (interface masks). The drawing buffer is not kept after it is shown (keeping it costs phones
    // a copy every frame); tests read the page's pixels from a screenshot. False when the browser
    // offers no WebGL2.
    bool CreateContext();
    // Matches the drawing buffer to the canvas's CSS size times the device pixel ratio; true
    // when the size changed. Called once per frame before drawing.
    bool FitToWindow();

    int Width() const { return width_; }    // drawing-buffer pixels
    int Height() const { return height_; }  // drawing-buffer pixels
    // A point in CSS pixels from the canvas's top-left corner, in drawing-buffer pixels with the
    // origin at the bottom-left (the engine's screen coordinates).
    glm::vec2 FromCssPoint(double cssX, double cssY) const;

private:
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
};

}  // namespace platform
