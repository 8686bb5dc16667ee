/*
 * Creates the WebGL2 context on the canvas and keeps the drawing buffer matched to the canvas's
 * CSS size times the device pixel ratio. CreateContext ends with a first FitToWindow, so the sizes
 * are set by the time it returns true. FitToWindow stores both the CSS and the buffer size, and
 * FromCssPoint takes their quotient as its scale, so a pointer position is converted with the
 * sizes of the last fit.
 */
#include "platform/web/WebCanvas.hpp"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/facilities/Log.hpp"

namespace platform {

namespace {
constexpr const char* kCanvas = "#canvas";
}

bool WebCanvas::CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        LogLine("ball-isle: this browser offers no WebGL2 (error " + std::to_string(int(context)) + ")");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    FitToWindow();
    return true;
}

bool WebCanvas::FitToWindow() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negated comparison so that NaN falls back to 1 as well as zero and negative
    // ratios.
    if (!(ratio > 0.0)) ratio = 1.0;
    // Rounded to whole pixels and at least 1, so a canvas without a laid-out size still gets a
    // buffer: 411 CSS pixels at ratio 2.625 are 1078.875, so 1079.
    int width = std::max(1, int(std::lround(cssWidth * ratio)));
    int height = std::max(1, int(std::lround(cssHeight * ratio)));
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size stops
    // here. The CSS size is stored before this, as it can change while the rounded pixels do not.
    if (width == width_ && height == height_) return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    width_ = width;
    height_ = height;
    return true;
}

// Scales both axes, then flips y: on a 400 x 800 CSS canvas with an 800 x 1600 buffer, (100, 200)
// becomes (200, 1200).
glm::vec2 WebCanvas::FromCssPoint(double cssX, double cssY) const {
    double scaleX = cssWidth_ > 0.0 ? width_ / cssWidth_ : 1.0;
    double scaleY = cssHeight_ > 0.0 ? height_ / cssHeight_ : 1.0;
    return {float(cssX * scaleX), float(height_ - cssY * scaleY)};
}

}  // namespace platform
