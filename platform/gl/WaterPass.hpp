#pragma once
// The water surface: a grid in the x-z plane whose vertices rise and fall in a few slow
// crossing waves; colour runs from deep to shallow with the view angle, plus sun glints.
#include <string>

#include "platform/gl/DrawList.hpp"
#include "platform/gl/GlApi.hpp"
#include "platform/gl/ShaderProgram.hpp"

namespace platform::gl {

class WaterPass {
public:
    WaterPass() = default;
    ~WaterPass();
    WaterPass(const WaterPass&) = delete;
    WaterPass& operator=(const WaterPass&) = delete;

    bool Init(std::string* error);
    // Draws every water surface of the pass; returns the number of draw calls.
    int Draw(const CameraPass& pass);

private:
    ShaderProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
    GLint mvp_ = -1, model_ = -1, eye_ = -1, time_ = -1, height_ = -1, deep_ = -1, shallow_ = -1, light_ = -1;
    GLint lightColour_ = -1, extraCount_ = -1, extraLight_ = -1, extraColour_ = -1;
};

}  // namespace platform::gl
