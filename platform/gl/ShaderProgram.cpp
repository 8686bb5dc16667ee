/*
 * Joins a fixed prelude to each shader body, compiles and links the pair into one GL program, and
 * lays out or refills the buffers that feed such programs. Build has to succeed before Use or
 * Uniform is of any help, and the work needs a current GL context, including the destructor once a
 * program exists.
 */
#include "platform/gl/ShaderProgram.hpp"

#include <vector>

namespace platform::gl {
namespace {

#if BALL_ISLE_GLES
const char* kPrelude = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* kPrelude = "#version 330 core\n";
#endif

GLuint compile(GLenum kind, const char* body, std::string* error) {
    GLuint shader = glCreateShader(kind);
    // The prelude goes first because #version must precede everything else in a shader, so a body
    // must not carry its own.
    const char* sources[] = {kPrelude, body};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the text terminated even when the reported log length is 0.
        std::vector<char> log(size_t(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

void CreateVec4ColourInstances(GLuint& vao, GLuint& buffer, GLsizei stride, size_t rgbaOffset) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    // glVertexAttribPointer records whichever buffer is bound at that moment, so this must come
    // before both pointer calls.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(rgbaOffset));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

void StreamBufferData(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) {
        // Growing drops the old contents, which is fine because each call rewrites from offset 0.
        // A need of 1000 bytes allocates 1500, so a later 1400 fits without another allocation.
        capacity = bytes * 3 / 2;
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* vertexBody, const char* fragmentBody, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only once the new one has linked, so a failed Build leaves it usable.
    // Uniform locations fetched before a successful rebuild must be fetched again.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

GLint ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace platform::gl
