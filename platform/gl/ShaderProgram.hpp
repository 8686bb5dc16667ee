#pragma once
// A linked GL program built from shader bodies written in the GLSL subset shared by
// GLSL 3.30 core and GLSL ES 3.00; the version line and precision are added here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gl/GlApi.hpp"

namespace platform::gl {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false and puts the compiler's log in `error`.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string* error);
    void Use() const;
    // The location of a uniform (-1 when the program does not use it).
    GLint Uniform(const char* name) const;
    GLuint Id() const { return program_; }

private:
    GLuint program_ = 0;
};

// Makes a vertex array over one instance buffer whose records start with a vec4 (attribute 0)
// and hold four normalised colour bytes at `rgbaOffset` (attribute 1), both advancing once per
// instance: the layout of the ball and particle passes.
void CreateVec4ColourInstances(GLuint& vao, GLuint& buffer, GLsizei stride, size_t rgbaOffset);

// Writes this frame's `bytes` from `data` into the buffer bound to `target`, first growing the
// buffer to half again what is needed when it is too small. `capacity` is its size in bytes.
void StreamBufferData(GLenum target, size_t& capacity, const void* data, size_t bytes);

// A colour channel (0..1, clamped) as a normalised byte, rounded half up without the library
// call lround costs, since it runs for every ball every frame.
inline uint8_t ColourByte(float v) { return uint8_t(double(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5); }

}  // namespace platform::gl
