#pragma once
// A linked GL program built from shader bodies written in the GLSL subset shared by
// GLSL 3.30 core and GLSL ES 3.00; the version line and precision are added here.
#include <cstddef>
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

}  // namespace platform::gl
