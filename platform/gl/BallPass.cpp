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
uniform vec3 uLight;                    // camera space, towards the light
out vec2 vDisc;                         // across the ball's outline: the unit circle is the outline
flat out vec4 vColour;
flat out vec3 vLight;                   // the light in the ball's own frame (side, up, towards the eye)
flat out vec3 vHalf;                    // halfway between the light and the eye, same frame
flat out vec3 vAmbientColour;           // the ball's colour in the ambient light alone
flat out vec3 vLitColour;               // what full light adds to it
uniform vec3 uLightColour;
uniform float uAmbient;
void main() {
    // One triangle around the ball's outline: the software renderer pays per triangle far
    // more than per pixel for balls this small, so a triangle beats a quad of two.
    vec2 corner = gl_VertexID == 0 ? vec2(-1.7320508, -1.0) : gl_VertexID == 1 ? vec2(1.7320508, -1.0) : vec2(0.0, 2.0);
    vec3 c = aSphere.xyz;
    float r = aSphere.w;
    vec3 toEye = vec3(0.0, 0.0, 1.0);
    vec3 side = vec3(1.0, 0.0, 0.0);
    vec3 up = vec3(0.0, 1.0, 0.0);
    float h = r;
    if (uOrtho < 0.5) {
        // Across the ray to the ball, at its nearest point, as big as its outline seen from here.
        float d = length(c);
        toEye = -c / d;
        side = normalize(cross(up, toEye));
        up = cross(toEye, side);
        h = r * (d - r) / sqrt(max(d * d - r * r, 1e-8));
    }
    vDisc = corner * 1.02;
    vec3 p = c + toEye * r + (side * vDisc.x + up * vDisc.y) * h;
    vColour = aColour;
    // Worked out once a ball rather than once a pixel.
    vec3 lit = aColour.rgb * uLightColour;
    vAmbientColour = lit * uAmbient;
    vLitColour = lit * (1.0 - uAmbient);
    vLight = vec3(dot(uLight, side), dot(uLight, up), dot(uLight, toEye));
    vHalf = normalize(vLight + vec3(0.0, 0.0, 1.0));
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

// The surface point under a pixel is found in the ball's own frame, looking along the ray to its
// centre: exact under an orthographic camera (the ray is along -z), and for balls as small as
// the game's the same as tracing each pixel's own ray under a perspective one.
const char* kBallFragment = R"(
in vec2 vDisc;
flat in vec4 vColour;
flat in vec3 vLight;
flat in vec3 vHalf;
flat in vec3 vAmbientColour;
flat in vec3 vLitColour;
out vec4 fragColour;
void main() {
    float r2 = dot(vDisc, vDisc);
    if (r2 > 1.0) discard;
    vec3 n = vec3(vDisc, sqrt(1.0 - r2));
    float diffuse = max(dot(n, vLight), 0.0);
    // Powers by multiplication: pow() is slow on the software renderer.
    float s = max(dot(n, vHalf), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    float spec = s16 * s16 * s16 * 0.4;        // exponent 48
    float edge = 1.0 - n.z;
    float rim = edge * edge * edge * 0.15;
    fragColour = vec4(vAmbientColour + vLitColour * diffuse + vec3(spec + rim), vColour.a);
}
)";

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
    for (const BallGroup& group : pass.ballGroups) {
        for (const BallInstance& ball : group.balls) {
            float r = ball.radius;
            if (!(r > 0.0f) || ball.colour.a <= 0.0f) continue;
            if (group.convexShell && group.coreRadius > 0.0f) {
                // Hidden when its sight line runs through the solid core: the line crosses the
                // model's surface before it, whatever the model's shape (concave ones too).
                // The margin of the ball's own radius covers the lines to its outline.
                glm::vec3 toEye = pass.orthographic ? back : eye - ball.position;
                glm::vec3 toCore = group.shellCentre - ball.position;
                float along = glm::dot(toCore, toEye);
                float length2 = glm::dot(toEye, toEye);
                bool between = along > 0.0f && (pass.orthographic || along < length2);
                float reach = group.coreRadius - r;
                if (between && reach > 0.0f) {
                    // Squared distance from the core's centre to the sight line, without roots.
                    float off2 = glm::dot(toCore, toCore) - along * along / length2;
                    if (off2 < reach * reach) continue;
                }
            } else if (group.convexShell) {
                glm::vec3 out = ball.position - group.shellCentre;
                if (glm::dot(out, out) > r * r) {
                    // Past the outline by more than the ball's own size: the near side covers it.
                    // (Compared squared: no square roots for the thousands of balls of a level.)
                    glm::vec3 toEye = pass.orthographic ? back : eye - ball.position;
                    float along = glm::dot(out, toEye);
                    if (along < 0.0f && along * along > 4.0f * r * r * glm::dot(toEye, toEye)) continue;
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
            v.rgba[0] = ColourByte(ball.colour.r);
            v.rgba[1] = ColourByte(ball.colour.g);
            v.rgba[2] = ColourByte(ball.colour.b);
            v.rgba[3] = ColourByte(ball.colour.a);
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
    CreateVec4ColourInstances(vao_, buffer_, sizeof(VisibleBall), offsetof(VisibleBall, rgba));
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
    StreamBufferData(GL_ARRAY_BUFFER, capacity_, balls.data(), balls.size() * sizeof(VisibleBall));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3, GLsizei(balls.size()));
    glBindVertexArray(0);
    return int(balls.size());
}

int BallPass::DrawSolid(const CameraPass& pass) { return draw(pass, solid_); }

int BallPass::DrawClear(const CameraPass& pass) { return draw(pass, clear_); }

}  // namespace platform::gl
