/*
 * Draws balls as lit instances of one shared sphere mesh. Init must succeed once, with a GL
 * context current, before Draw: it builds the program and records the mesh and instance layout in
 * the vertex array. Each Draw flattens the pass's balls into staging_, uploads them to the
 * instance buffer and issues a single instanced call.
 */
#include "bench/MeshBalls.hpp"

namespace bench {
namespace {

// The mesh is a unit sphere about the origin, so a vertex position is also its normal; scaling by
// the radius does not turn it.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aBall;     // world centre, radius
layout(location = 2) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec3 vPoint;
flat out vec4 vColour;
void main() {
    vec4 point = uView * vec4(aBall.xyz + aPosition * aBall.w, 1.0);
    vNormal = mat3(uView) * aPosition;
    vPoint = point.xyz;
    vColour = aColour;
    gl_Position = uProjection * point;
}
)";

// Lighting is in view space, with the eye at the origin: dir runs from eye to surface, so uLight -
// dir adds the light and eye directions. With ambient 0.3 and diffuse 0.5 the colour is scaled by
// 0.3 + 0.7 * 0.5 = 0.65, before the highlight.
const char* kFragment = R"(
in vec3 vNormal;
in vec3 vPoint;
flat in vec4 vColour;
uniform vec3 uLight;
uniform float uAmbient;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 dir = normalize(vPoint);
    float diffuse = max(dot(n, uLight), 0.0);
    vec3 halfway = normalize(uLight - dir);
    float spec = pow(max(dot(n, halfway), 0.0), 48.0) * 0.4;
    fragColour = vec4(vColour.rgb * (uAmbient + (1.0 - uAmbient) * diffuse) + vec3(spec), 1.0);
}
)";

}  // namespace

// Needs the GL context still current. Handles stay zero if Init never ran or its program failed to
// build, and are then skipped.
MeshBalls::~MeshBalls() {
    GLuint buffers[] = {vertices_, indices_, instances_};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool MeshBalls::Init(std::string* error) {
    if (!program_.Build(kVertex, kFragment, error)) return false;
    auto sphere = platform::gl::MeshData::Sphere(1.0f, 1);  // 80 triangles
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sphere->positions.size() * sizeof(glm::vec3)), sphere->positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // needs no index buffer bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sphere->indices.size() * sizeof(uint32_t)), sphere->indices.data(), GL_STATIC_DRAW);
    indexCount_ = GLsizei(sphere->indices.size());
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glEnableVertexAttribArray(1);
    // Each instance is 8 floats, 32 bytes: centre and radius first, colour from byte 16. The
    // pointer captures the buffer bound at this moment, which must be instances_.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // Divisor 1 advances the attribute once per ball instead of once per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

void MeshBalls::Draw(const platform::gl::CameraPass& pass) {
    staging_.clear();
    for (const auto& group : pass.ballGroups)
        for (const auto& ball : group.balls)
            staging_.insert(staging_.end(), {ball.position.x, ball.position.y, ball.position.z, ball.radius, ball.colour.r,
                                             ball.colour.g, ball.colour.b, ball.colour.a});
    GLsizei count = GLsizei(staging_.size() / 8);
    if (count == 0) return;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uView"), 1, GL_FALSE, &pass.view[0][0]);
    glUniformMatrix4fv(program_.Uniform("uProjection"), 1, GL_FALSE, &pass.projection[0][0]);
    // Negated to point towards the light; mat3 drops the view's translation, which must not affect
    // a direction.
    glm::vec3 light = glm::normalize(glm::mat3(pass.view) * -pass.lightDirection);
    glUniform3fv(program_.Uniform("uLight"), 1, &light[0]);
    glUniform1f(program_.Uniform("uAmbient"), pass.ambient);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    size_t bytes = staging_.size() * sizeof(float);
    // Storage only grows: after 3 balls (96 bytes), a pass of 2 (64 bytes) reuses it and
    // overwrites the front.
    if (bytes > capacity_) {
        capacity_ = bytes;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), staging_.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace bench
