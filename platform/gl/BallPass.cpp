#include "platform/gl/BallPass.hpp"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

const char* kBallVertex = R"(
layout(location = 0) in vec4 aSphere;   // camera-space centre, radius
layout(location = 1) in vec4 aColour;
uniform mat4 uProjection;
uniform float uOrtho;
out vec3 vPoint;                        // camera-space point on the triangle
flat out vec4 vSphere;
flat out vec4 vColour;
void main() {
    // One triangle around the ball's outline: the software renderer pays per triangle far
    // more than per pixel for balls this small, so a triangle beats a quad of two.
    vec2 corner = gl_VertexID == 0 ? vec2(-1.7320508, -1.0) : gl_VertexID == 1 ? vec2(1.7320508, -1.0) : vec2(0.0, 2.0);
    vec3 c = aSphere.xyz;
    float r = aSphere.w;
    vec3 p;
    if (uOrtho > 0.5) {
        p = c + vec3(corner * r * 1.02, r);
    } else {
        // Across the ray at the ball's nearest point, just big enough for its outline.
        float d = length(c);
        vec3 toEye = -c / d;
        vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), toEye));
        vec3 up = cross(toEye, side);
        float h = r * (d - r) / sqrt(max(d * d - r * r, 1e-8)) * 1.02;
        p = c + toEye * r + (side * corner.x + up * corner.y) * h;
    }
    vPoint = p;
    vSphere = aSphere;
    vColour = aColour;
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

const char* kBallFragment = R"(
in vec3 vPoint;
flat in vec4 vSphere;
flat in vec4 vColour;
uniform float uOrtho;
uniform vec3 uLight;        // camera space, towards the light
uniform vec3 uLightColour;
uniform float uAmbient;
out vec4 fragColour;
void main() {
    vec3 origin;
    vec3 dir;
    if (uOrtho > 0.5) {
        origin = vec3(vPoint.xy, vSphere.z + 2.0 * vSphere.w);
        dir = vec3(0.0, 0.0, -1.0);
    } else {
        origin = vec3(0.0);
        dir = normalize(vPoint);
    }
    vec3 oc = origin - vSphere.xyz;
    float b = dot(oc, dir);
    float c = dot(oc, oc) - vSphere.w * vSphere.w;
    float h = b * b - c;
    if (h < 0.0) discard;
    vec3 n = (oc + dir * (-b - sqrt(h))) / vSphere.w;
    float diffuse = max(dot(n, uLight), 0.0);
    // Powers by multiplication: pow() is slow on the software renderer.
    float s = max(dot(n, normalize(uLight - dir)), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    float spec = s16 * s16 * s16 * 0.4;        // exponent 48
    float edge = 1.0 - max(dot(n, -dir), 0.0);
    float rim = edge * edge * edge * 0.15;
    vec3 colour = vColour.rgb * (uAmbient + (1.0 - uAmbient) * diffuse) * uLightColour + vec3(spec + rim);
    fragColour = vec4(colour, vColour.a);
}
)";

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void CollectVisibleBalls(const CameraPass& pass, std::vector<VisibleBall>& solid, std::vector<VisibleBall>& clear) {
    solid.clear();
    clear.clear();
    // View-volume planes in camera space from the projection's rows.
    const glm::mat4& p = pass.projection;
    auto row = [&](int i) { return glm::vec4(p[0][i], p[1][i], p[2][i], p[3][i]); };
    glm::vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                           row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& plane : planes) {
        float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
    glm::mat4 cameraToWorld = glm::inverse(pass.view);
    glm::vec3 eye = glm::vec3(cameraToWorld[3]);
    glm::vec3 back = glm::normalize(glm::vec3(cameraToWorld[2]));  // towards the viewer
    std::vector<float> solidKeys, clearKeys;
    for (const BallGroup& group : pass.ballGroups) {
        for (const BallInstance& ball : group.balls) {
            float r = ball.radius;
            if (!(r > 0.0f) || ball.colour.a <= 0.0f) continue;
            if (group.convexShell) {
                glm::vec3 out = ball.position - group.shellCentre;
                float outLength = glm::length(out);
                if (outLength > r) {
                    glm::vec3 toEye = pass.orthographic ? back : glm::normalize(eye - ball.position);
                    // Past the outline by more than the ball's own size: the near side covers it.
                    if (glm::dot(out, toEye) < -2.0f * r) continue;
                }
            }
            glm::vec3 c = glm::vec3(pass.view * glm::vec4(ball.position, 1.0f));
            bool inside = true;
            for (const glm::vec4& plane : planes)
                if (glm::dot(glm::vec3(plane), c) + plane.w < -r) {
                    inside = false;
                    break;
                }
            if (!inside) continue;
            if (!pass.orthographic && glm::dot(c, c) <= r * r * 1.02f) continue;  // the eye is inside it
            VisibleBall v;
            v.sphere = glm::vec4(c, r);
            v.rgba[0] = toByte(ball.colour.r);
            v.rgba[1] = toByte(ball.colour.g);
            v.rgba[2] = toByte(ball.colour.b);
            v.rgba[3] = toByte(ball.colour.a);
            if (v.rgba[3] == 255) solid.push_back(v);
            else clear.push_back(v);
        }
    }
    // Front to back lets depth testing reject covered pixels before they are shaded.
    std::sort(solid.begin(), solid.end(), [](const VisibleBall& a, const VisibleBall& b) { return a.sphere.z > b.sphere.z; });
    std::sort(clear.begin(), clear.end(), [](const VisibleBall& a, const VisibleBall& b) { return a.sphere.z < b.sphere.z; });
}

BallPass::~BallPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool BallPass::Init(std::string* error) {
    if (!program_.Build(kBallVertex, kBallFragment, error)) return false;
    projection_ = program_.Uniform("uProjection");
    ortho_ = program_.Uniform("uOrtho");
    light_ = program_.Uniform("uLight");
    lightColour_ = program_.Uniform("uLightColour");
    ambient_ = program_.Uniform("uAmbient");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(VisibleBall), nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(VisibleBall),
                          reinterpret_cast<const void*>(offsetof(VisibleBall, rgba)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

void BallPass::Prepare(const CameraPass& pass) { CollectVisibleBalls(pass, solid_, clear_); }

int BallPass::draw(const CameraPass& pass, const std::vector<VisibleBall>& balls) {
    if (balls.empty()) return 0;
    program_.Use();
    glUniformMatrix4fv(projection_, 1, GL_FALSE, &pass.projection[0][0]);
    glUniform1f(ortho_, pass.orthographic ? 1.0f : 0.0f);
    glm::vec3 light = glm::normalize(glm::mat3(pass.view) * -pass.lightDirection);
    glUniform3fv(light_, 1, &light[0]);
    glUniform3fv(lightColour_, 1, &pass.lightColour[0]);
    glUniform1f(ambient_, pass.ambient);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    size_t bytes = balls.size() * sizeof(VisibleBall);
    if (bytes > capacity_) {
        capacity_ = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), balls.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3, GLsizei(balls.size()));
    glBindVertexArray(0);
    return int(balls.size());
}

int BallPass::DrawSolid(const CameraPass& pass) { return draw(pass, solid_); }

int BallPass::DrawClear(const CameraPass& pass) { return draw(pass, clear_); }

}  // namespace platform::gl
