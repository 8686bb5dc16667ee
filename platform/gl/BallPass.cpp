/*
 * Draws balls as single instanced triangles whose pixels are shaded to look like spheres. Prepare
 * culls and sorts a pass's balls on the CPU into opaque and translucent lists; DrawSolid and
 * DrawClear then stream those lists into instance buffers, so Prepare must run first for the same
 * pass. Plain balls use a program chosen by the number of extra lights, dressed ones a single
 * program that reads that number at run time. Programs not built by Init are compiled on first
 * use, and a failed build is remembered. Shader inputs, instance records and attribute setup must
 * agree, so they change together.
 */
#include "platform/gl/BallPass.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/facilities/Log.hpp"
#include "platform/gl/PassLights.hpp"

namespace platform::gl {
namespace {

// Where a ball's vertex goes, shared by the plain and the dressed balls: one triangle around the
// ball's outline (the software renderer pays per triangle far more than per pixel for balls
// this small, so a triangle beats a quad of two). Under a perspective camera the disc stands
// across the ray to the ball, at its nearest point, as big as its outline seen from there.
// Returns the camera-space point; `disc` runs across the outline (the unit circle is the
// outline) and `side`, `up`, `toEye` are the frame the disc is drawn in.
const char* kDiscPlacement = R"(
vec3 placeDisc(vec4 sphere, bool perspective, out vec2 disc, out vec3 side, out vec3 up, out vec3 toEye) {
    vec2 corner = gl_VertexID == 0 ? vec2(-1.7320508, -1.0) : gl_VertexID == 1 ? vec2(1.7320508, -1.0) : vec2(0.0, 2.0);
    vec3 c = sphere.xyz;
    float r = sphere.w;
    toEye = vec3(0.0, 0.0, 1.0);
    side = vec3(1.0, 0.0, 0.0);
    up = vec3(0.0, 1.0, 0.0);
    float h = r;
    if (perspective) {
        float d = length(c);
        toEye = -c / d;
        side = normalize(cross(up, toEye));
        up = cross(toEye, side);
        h = r * (d - r) / sqrt(max(d * d - r * r, 1e-8));
    }
    disc = corner * 1.02;
    return c + toEye * r + (side * disc.x + up * disc.y) * h;
}
)";

// Runs three times for each ball with no vertex positions: the corner comes from gl_VertexID
// inside placeDisc, and the attributes describe the whole ball. All outputs but vDisc are flat,
// being the same at all three corners. The ambient and lit colours split the ball's colour by
// uAmbient, so they add up to the full colour where diffuse is 1: with uAmbient 0.3, the shares
// are 0.3 and 0.7. The text needs the EXTRA_LIGHTS define and kDiscPlacement in front of it.
const char* kBallVertexBody = R"(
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
#if EXTRA_LIGHTS > 0                    // the pass's extra lights, exactly this many
uniform vec3 uExtraLight[EXTRA_LIGHTS];   // camera space, towards each extra light
uniform vec3 uExtraColour[EXTRA_LIGHTS];
flat out vec3 vExtraLight[EXTRA_LIGHTS];  // each in the ball's own frame, as vLight
flat out vec3 vExtraColour[EXTRA_LIGHTS]; // what each adds at full light
#endif
void main() {
    vec3 side, up, toEye;
    vec3 p = placeDisc(aSphere, uOrtho < 0.5, vDisc, side, up, toEye);
    vColour = aColour;
    // Worked out once a ball rather than once a pixel.
    vec3 lit = aColour.rgb * uLightColour;
    vAmbientColour = lit * uAmbient;
    vLitColour = lit * (1.0 - uAmbient);
    vLight = vec3(dot(uLight, side), dot(uLight, up), dot(uLight, toEye));
    vHalf = normalize(vLight + vec3(0.0, 0.0, 1.0));
#if EXTRA_LIGHTS > 0
    for (int i = 0; i < EXTRA_LIGHTS; ++i) {
        vec3 l = uExtraLight[i];
        vExtraLight[i] = vec3(dot(l, side), dot(l, up), dot(l, toEye));
        vExtraColour[i] = aColour.rgb * uExtraColour[i] * (1.0 - uAmbient);
    }
#endif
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
uniform vec3 uLightColour;
#if EXTRA_LIGHTS > 0
flat in vec3 vExtraLight[EXTRA_LIGHTS];
flat in vec3 vExtraColour[EXTRA_LIGHTS];
#endif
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
    vec3 colour = vAmbientColour + vLitColour * diffuse + uLightColour * spec + vec3(rim);
#if EXTRA_LIGHTS > 0
    for (int i = 0; i < EXTRA_LIGHTS; ++i) colour += vExtraColour[i] * max(dot(n, vExtraLight[i]), 0.0);
#endif
    fragColour = vec4(colour, vColour.a);
}
)";

// Dressed balls: the same impostor and light as the plain ones, plus the ball's own frame (so a
// pattern turns with it) and its look. Only a few are drawn, so the look is worked out per pixel.
const char* kDressedVertexBody = R"(
layout(location = 0) in vec4 aSphere;   // camera-space centre, radius
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec4 aTurn;     // quaternion: own frame to camera space
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aExtra;
layout(location = 5) in vec4 aPattern;
layout(location = 6) in vec4 aTrim;
layout(location = 7) in vec4 aHighlight;
layout(location = 8) in vec4 aRim;
uniform mat4 uProjection;
uniform float uOrtho;
uniform vec3 uLight;
out vec2 vDisc;
flat out vec4 vColour;
flat out vec4 vPattern;
flat out vec4 vTrim;
flat out vec4 vShape;
flat out vec4 vExtra;
flat out vec3 vHighlight;
flat out vec3 vRim;
flat out vec3 vLight;
flat out vec3 vHalf;
flat out vec3 vAx;                      // the ball's own coordinates of the disc's side, up and towards-eye axes
flat out vec3 vAy;
flat out vec3 vAz;
flat out vec3 vCentre;                  // camera space: the extra lights rebuild the disc's frame from it
void main() {
    vec3 side, up, toEye;
    vec3 p = placeDisc(aSphere, uOrtho < 0.5, vDisc, side, up, toEye);
    vCentre = aSphere.xyz;
    vec4 q = aTurn;
    mat3 turn = mat3(1.0 - 2.0 * (q.y * q.y + q.z * q.z), 2.0 * (q.x * q.y + q.w * q.z), 2.0 * (q.x * q.z - q.w * q.y),
                     2.0 * (q.x * q.y - q.w * q.z), 1.0 - 2.0 * (q.x * q.x + q.z * q.z), 2.0 * (q.y * q.z + q.w * q.x),
                     2.0 * (q.x * q.z + q.w * q.y), 2.0 * (q.y * q.z - q.w * q.x), 1.0 - 2.0 * (q.x * q.x + q.y * q.y));
    mat3 own = transpose(turn);
    vAx = own * side;
    vAy = own * up;
    vAz = own * toEye;
    vColour = aColour;
    vPattern = aPattern;
    vTrim = aTrim;
    vShape = aShape;
    vExtra = aExtra;
    vHighlight = aHighlight.rgb;
    vRim = aRim.rgb;
    vLight = vec3(dot(uLight, side), dot(uLight, up), dot(uLight, toEye));
    vHalf = normalize(vLight + vec3(0.0, 0.0, 1.0));
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

// Builds the colour in layers whose order matters: the pattern over the base, the trim over the
// pattern, the facet tint over both, then the light. Each pattern sets d, negative inside, and
// dPixel in the same units; cover turns the two into opacity, 0.5 right on an edge. Stripes with
// count 4 and size 0.6, for example, give s = 2.5 and d = -0.1 at o.y = 0.25, which is inside a
// stripe. d starts at 1, far outside, so the back of a ball with a face keeps its base colour.
const char* kDressedFragment = R"(
in vec2 vDisc;
flat in vec4 vColour;
flat in vec4 vPattern;
flat in vec4 vTrim;
flat in vec4 vShape;
flat in vec4 vExtra;
flat in vec3 vHighlight;
flat in vec3 vRim;
flat in vec3 vLight;
flat in vec3 vHalf;
flat in vec3 vAx;
flat in vec3 vAy;
flat in vec3 vAz;
flat in vec3 vCentre;
uniform vec3 uLightColour;
uniform float uAmbient;
uniform float uOrtho;
uniform int uExtraCount;
uniform vec3 uExtraLight[EXTRA_LIGHTS];  // camera space, towards each extra light
uniform vec3 uExtraColour[EXTRA_LIGHTS];
out vec4 fragColour;
const float kPi = 3.14159265;

// How much of a pixel a shape covers, from its signed distance (negative inside) and the
// distance one pixel spans: edges stay smooth without multisampling.
float cover(float d, float pixel) { return clamp(0.5 - d / max(pixel, 1e-5), 0.0, 1.0); }

// Signed distance to the part [0, share) of each whole step of s.
float bandDistance(float s, float share) {
    float f = fract(s);
    return f < share ? -min(f, share - f) : min(f - share, 1.0 - f);
}

// The cell of an even grid over the sphere (k cells along each side of a cube's six faces,
// equal in angle) that holds direction n: its centre direction, its two axes and a number.
vec3 gridCell(vec3 n, float k, out vec3 t1, out vec3 t2, out float id) {
    vec3 a = abs(n);
    vec3 f;
    vec3 u;
    vec3 v;
    float face;
    if (a.x >= a.y && a.x >= a.z) {
        f = vec3(sign(n.x), 0.0, 0.0); u = vec3(0.0, 0.0, 1.0); v = vec3(0.0, 1.0, 0.0); face = n.x > 0.0 ? 0.0 : 1.0;
    } else if (a.y >= a.z) {
        f = vec3(0.0, sign(n.y), 0.0); u = vec3(1.0, 0.0, 0.0); v = vec3(0.0, 0.0, 1.0); face = n.y > 0.0 ? 2.0 : 3.0;
    } else {
        f = vec3(0.0, 0.0, sign(n.z)); u = vec3(1.0, 0.0, 0.0); v = vec3(0.0, 1.0, 0.0); face = n.z > 0.0 ? 4.0 : 5.0;
    }
    vec2 onFace = vec2(dot(n, u), dot(n, v)) / dot(n, f);
    vec2 cell = min(floor((atan(onFace) / (0.5 * kPi) + 0.5) * k), vec2(k - 1.0));
    vec2 centreAngle = ((cell + 0.5) / k - 0.5) * (0.5 * kPi);
    vec3 c = normalize(f + u * tan(centreAngle.x) + v * tan(centreAngle.y));
    t1 = normalize(u - c * dot(u, c));
    t2 = cross(c, t1);
    id = face * 17.0 + cell.x * 5.0 + cell.y;
    return c;
}

// Signed distance to a five-pointed star of outer radius r (inner radius 0.45 r), tip up.
float starDistance(vec2 p, float r) {
    const float sector = 2.0 * kPi / 5.0;
    float a = mod(atan(p.x, p.y) + 0.5 * sector, sector) - 0.5 * sector;
    vec2 q = length(p) * vec2(abs(sin(a)), cos(a));
    vec2 tip = vec2(0.0, r);
    vec2 notch = 0.45 * r * vec2(sin(0.5 * sector), cos(0.5 * sector));
    vec2 e = notch - tip;
    vec2 w = q - tip;
    float d = length(w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0));
    return e.x * w.y - e.y * w.x < 0.0 ? -d : d;
}

// Signed distance to an ellipse of radii r around c (close to the edge, where it matters).
float ovalDistance(vec2 p, vec2 c, vec2 r) { return (length((p - c) / r) - 1.0) * min(r.x, r.y); }

void main() {
    float r2 = dot(vDisc, vDisc);
    if (r2 > 1.0) discard;
    vec3 n = vec3(vDisc, sqrt(1.0 - r2));
    vec3 o = normalize(vAx * n.x + vAy * n.y + vAz * n.z);   // the surface direction in the ball's own frame
    float pixel = length(fwidth(o));
    int kind = int(vShape.x + 0.5);
    float count = vShape.y;
    float size = vShape.z;
    float d = 1.0;        // distance to the pattern
    float dPixel = pixel; // what one pixel spans in d's units
    vec3 surface = vColour.rgb;
    if (kind == 1) {                      // stripes
        float s = (o.y * 0.5 + 0.5) * count;
        d = bandDistance(s, size);
        dPixel = fwidth(s);
    } else if (kind == 2 || kind == 3) {  // swirl, segments
        float turns = atan(o.z, o.x) / (2.0 * kPi);
        float s = kind == 2 ? turns * count + o.y * 0.9 : turns * count * 0.5;
        // Both fractions jump somewhere, never at the same place: the smaller derivative is the true one.
        dPixel = min(fwidth(fract(s)), fwidth(fract(s + 0.5)));
        d = kind == 2 ? bandDistance(s, size) : bandDistance(s + 0.5, 0.5);
        if (kind == 3 && size > 0.0) {
            float cap = (1.0 - size) - abs(o.y);
            float capPixel = fwidth(o.y);
            if (cap / capPixel < d / dPixel) { d = cap; dPixel = capPixel; }
        }
    } else if (kind == 4 || kind == 5) {  // dots, stars
        vec3 t1;
        vec3 t2;
        float id;
        float k = clamp(floor(count + 0.5), 1.0, 4.0);
        vec3 c = gridCell(o, k, t1, t2, id);
        float halfStep = 0.25 * kPi / k;  // half the spacing, as an angle
        vec2 p = vec2(dot(o - c, t1), dot(o - c, t2)) / halfStep;
        dPixel = pixel / halfStep;
        if (kind == 4) {
            d = length(p) - size;
        } else {
            float turn = fract(sin(id * 12.9898) * 43758.5453) * 1.2566;   // each star its own way
            float cs = cos(turn);
            float sn = sin(turn);
            d = starDistance(vec2(cs * p.x - sn * p.y, sn * p.x + cs * p.y), size * 1.15);
            // A darker edge of the ball's own colour keeps pale stars clear on pale balls.
            surface *= 1.0 - 0.45 * vPattern.a * cover(abs(d - 0.06) - 0.06, dPixel);
        }
    } else if (kind == 6 && o.z > 0.0) {  // face
        vec2 p = o.xy;
        vec2 eye = vec2(0.085, 0.13);
        float eyes = min(ovalDistance(p, vec2(-0.27, 0.2), eye), ovalDistance(p, vec2(0.27, 0.2), eye));
        float smile = max(abs(length(p - vec2(0.0, 0.14)) - 0.43) - 0.05, p.y + 0.06);
        d = min(eyes, smile);
        float cheeks = min(length(p - vec2(-0.5, -0.08)), length(p - vec2(0.5, -0.08))) - 0.12;
        surface = mix(surface, vec3(1.0, 0.55, 0.62), 0.55 * cover(cheeks, pixel));
    }
    if (kind != 0) surface = mix(surface, vPattern.rgb, vPattern.a * cover(d, dPixel));
    if (vTrim.a > 0.0) surface = mix(surface, vTrim.rgb, vTrim.a * cover(abs(o.y) - vExtra.x, fwidth(o.y)));

    vec3 normal = n;
    if (vExtra.y > 0.5) {                 // facets: light each cell of the grid as one flat face
        vec3 t1;
        vec3 t2;
        float id;
        vec3 c = gridCell(o, clamp(floor(vExtra.y + 0.5), 1.0, 4.0), t1, t2, id);
        // Mostly flat, a little round: each face catches the light as one, with some play in it.
        normal = normalize(mix(n, vec3(dot(c, vAx), dot(c, vAy), dot(c, vAz)), 0.85));
        surface *= 0.86 + 0.28 * fract(sin(id * 78.233) * 43758.5453);   // each face its own depth, like a cut stone
    }
    float diffuse = max(dot(normal, vLight), 0.0);
    float spec = vExtra.z * pow(max(dot(normal, vHalf), 0.0), vShape.w);
    float edge = 1.0 - n.z;
    float rim = edge * edge * edge * vExtra.w;
    vec3 lit = surface * uLightColour;
    vec3 colour = lit * uAmbient + lit * (1.0 - uAmbient) * diffuse + vHighlight * uLightColour * spec + vRim * rim;
    if (uExtraCount > 0) {
        // The disc's frame as placeDisc builds it, to bring this pixel's normal into camera space.
        vec3 toEye = uOrtho > 0.5 ? vec3(0.0, 0.0, 1.0) : -normalize(vCentre);
        vec3 side = normalize(cross(vec3(0.0, 1.0, 0.0), toEye));
        vec3 up = cross(toEye, side);
        vec3 seen = side * normal.x + up * normal.y + toEye * normal.z;
        for (int i = 0; i < EXTRA_LIGHTS; ++i) {
            if (i >= uExtraCount) break;
            colour += surface * uExtraColour[i] * ((1.0 - uAmbient) * max(dot(seen, uExtraLight[i]), 0.0));
        }
    }
    fragColour = vec4(colour, vColour.a);
}
)";

// The camera's view volume: which balls (camera-space centre, radius) it can show.
struct ViewVolume {
    // Adds and subtracts the projection's rows to get the six clip limits as planes. A point is
    // inside when -w <= x <= w in clip space, and likewise for y and z, so row 3 plus row 0 is the
    // test x + w >= 0. The normals therefore point into the view.
    explicit ViewVolume(const CameraPass& pass) : orthographic(pass.orthographic) {
        // Planes in camera space from the projection's rows.
        const glm::mat4& p = pass.projection;
        // glm stores matrices by column, so p[column][i] over the four columns gathers row i.
        auto row = [&](int i) { return glm::vec4(p[0][i], p[1][i], p[2][i], p[3][i]); };
        const glm::vec4 rows[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                   row(3) - row(1), row(3) + row(2), row(3) - row(2)};
        for (int i = 0; i < 6; ++i) {
            // Dividing by the normal's length makes the plane test a distance in camera units,
            // which can be compared with a radius. A zero normal is left undivided: a projection
            // with an infinite far plane gives (0, 0, 0, w) with positive w, which then rejects
            // nothing instead of producing NaN.
            float length = glm::length(glm::vec3(rows[i]));
            planes[i] = length > 0.0f ? rows[i] / length : rows[i];
        }
    }
    // Some of the ball is in view, and the eye is not inside it.
    bool Shows(glm::vec3 c, float r) const {
        // Rejects a ball only when its centre lies more than r outside one plane. Near a corner of
        // the view a ball just out of sight can still pass, which costs a little drawing but never
        // loses a visible ball.
        for (const glm::vec4& plane : planes)
            if (glm::dot(glm::vec3(plane), c) + plane.w < -r) return false;
        // The eye is the origin of camera space, so dot(c, c) is the squared distance to it. The
        // margin of 1.02 on the square is about 1% in distance, and it keeps d - r and the root in
        // placeDisc above zero. An orthographic view has no eye point, so the test is left out
        // there.
        return orthographic || glm::dot(c, c) > r * r * 1.02f;
    }

    // Normal in xyz, offset in w: dot(normal, point) + w is positive on the inner side.
    glm::vec4 planes[6];
    // Switches off the eye-inside test in Shows.
    bool orthographic;
};

}  // namespace

// Tests go from cheap to dear: size and opacity, then the shell tests in world space, then the
// change to camera space and the view planes. A group without convexShell skips the shell tests,
// and one with a coreRadius uses the core test in place of the outline test.
void CollectVisibleBalls(const CameraPass& pass, std::vector<VisibleBall>& solid, std::vector<VisibleBall>& clear) {
    // Clearing a vector keeps its capacity, so lists reused from pass to pass stop allocating once
    // they have grown.
    solid.clear();
    clear.clear();
    const ViewVolume view(pass);
    // Ball positions and shell centres are in world space, so the eye is brought there. In the
    // inverse view matrix, column 3 is the camera's position and column 2 its +z axis, which
    // points backwards because the camera looks along -z.
    glm::mat4 cameraToWorld = glm::inverse(pass.view);
    glm::vec3 eye = glm::vec3(cameraToWorld[3]);
    glm::vec3 back = glm::normalize(glm::vec3(cameraToWorld[2]));  // towards the viewer
    for (const BallGroup& group : pass.ballGroups) {
        for (const BallInstance& ball : group.balls) {
            float r = ball.radius;
            // Written as a negated comparison so that a NaN radius is dropped too, along with zero
            // and negative ones.
            if (!(r > 0.0f) || ball.colour.a <= 0.0f) continue;
            if (group.convexShell && group.coreRadius > 0.0f) {
                // Hidden when its sight line runs through the solid core: the line crosses the
                // model's surface before it, whatever the model's shape (concave ones too).
                // The margin of the ball's own radius covers the lines to its outline.
                glm::vec3 toEye = pass.orthographic ? back : eye - ball.position;
                // along is the dot product with an unnormalised toEye, so along / length2 is how
                // far along the sight line, from 0 at the ball to 1 at the eye, the point nearest
                // the core lies. Example: core radius 2 at the origin, ball of radius 0.5 at (0,
                // 0, -3), eye at (0, 0, 10). Then along is 39 and length2 169, so the core is
                // between them.
                glm::vec3 toCore = group.shellCentre - ball.position;
                float along = glm::dot(toCore, toEye);
                float length2 = glm::dot(toEye, toEye);
                // A core behind the ball or beyond the eye hides nothing. Orthographic sight lines
                // have no end, so only the first condition applies to them.
                bool between = along > 0.0f && (pass.orthographic || along < length2);
                // Not positive when the ball is at least as big as the core, which then cannot
                // cover its whole outline; such a ball is kept.
                float reach = group.coreRadius - r;
                if (between && reach > 0.0f) {
                    // Squared distance from the core's centre to the sight line, without roots.
                    float off2 = glm::dot(toCore, toCore) - along * along / length2;
                    // In the example above reach is 1.5 and off2 is 9 - 1521 / 169 = 0, below
                    // 2.25, so the ball is skipped. Moved to (2, 0, -3) it has off2 of about 2.31
                    // and is kept.
                    if (off2 < reach * reach) continue;
                }
            } else if (group.convexShell) {
                // Without a known core, the direction from the shell's centre to the ball stands
                // in for the surface's outward direction.
                glm::vec3 out = ball.position - group.shellCentre;
                // A ball whose centre is within its own radius of the shell's centre has no clear
                // outward side, so it is kept.
                if (glm::dot(out, out) > r * r) {
                    // Past the outline by more than the ball's own size: the near side covers it.
                    // (Compared squared: no square roots for the thousands of balls of a level.)
                    glm::vec3 toEye = pass.orthographic ? back : eye - ball.position;
                    // Negative when the ball lies on the side of the shell turned away from the
                    // eye.
                    float along = glm::dot(out, toEye);
                    // Squaring loses the sign, so it is checked first. The rest asks whether the
                    // ball lies more than 2r behind the centre along the sight line. With out =
                    // (0, 0, -3), toEye = (0, 0, 13) and r = 0.5, along is -39 and 1521 > 169, so
                    // the ball, 3 behind against a limit of 1, is skipped.
                    if (along < 0.0f && along * along > 4.0f * r * r * glm::dot(toEye, toEye)) continue;
                }
            }
            // Done only for balls that passed the shell tests, which saves the matrix product for
            // the hidden ones.
            glm::vec3 c = glm::vec3(pass.view * glm::vec4(ball.position, 1.0f));
            if (!view.Shows(c, r)) continue;
            VisibleBall v;
            v.sphere = glm::vec4(c, r);
            v.rgba[0] = ColourByte(ball.colour.r);
            v.rgba[1] = ColourByte(ball.colour.g);
            v.rgba[2] = ColourByte(ball.colour.b);
            v.rgba[3] = ColourByte(ball.colour.a);
            // Decided on the byte the GPU gets, not on the float, so an alpha that converts to 255
            // counts as opaque and is drawn without depending on blending order.
            if (v.rgba[3] == 255) solid.push_back(v);
            else clear.push_back(v);
        }
    }
    // Front to back lets depth testing reject covered pixels before they are shaded.
    std::sort(solid.begin(), solid.end(), [](const VisibleBall& a, const VisibleBall& b) { return a.sphere.z > b.sphere.z; });
    // Blending needs what lies behind to be drawn already. Visible points have negative z, so
    // ascending order puts the farthest first: a ball at z = -10 comes before one at z = -2.
    std::sort(clear.begin(), clear.end(), [](const VisibleBall& a, const VisibleBall& b) { return a.sphere.z < b.sphere.z; });
}

// Applies the same size, opacity and view tests as the plain balls, but no shell test: these balls
// come from their own list, not from a group with a shell.
void CollectDressedBalls(const CameraPass& pass, std::vector<VisibleDressedBall>& solid,
                         std::vector<VisibleDressedBall>& clear) {
    solid.clear();
    clear.clear();
    // Comes after the clears, so a pass without dressed balls leaves empty lists and not those of
    // the pass before.
    if (pass.dressedBalls.empty()) return;
    const ViewVolume view(pass);
    // The view's turn alone (a camera's scale would otherwise leak into the ball's frame).
    glm::mat3 viewTurn(glm::normalize(glm::vec3(pass.view[0])), glm::normalize(glm::vec3(pass.view[1])),
                       glm::normalize(glm::vec3(pass.view[2])));
    // A quaternion can hold only a rotation, so the matrix it is made from must have unit-length
    // axes.
    glm::quat cameraTurn = glm::quat_cast(viewTurn);
    // Converts all four channels as the plain balls do, so the same colour gives the same bytes in
    // both programs.
    auto bytes = [](uint8_t* out, glm::vec4 c) {
        for (int i = 0; i < 4; ++i) out[i] = ColourByte(c[i]);
    };
    for (const DressedBallInstance& dressed : pass.dressedBalls) {
        const BallInstance& ball = dressed.ball;
        float r = ball.radius;
        if (!(r > 0.0f) || ball.colour.a <= 0.0f) continue;
        glm::vec3 c = glm::vec3(pass.view * glm::vec4(ball.position, 1.0f));
        if (!view.Shows(c, r)) continue;
        const BallLook& look = dressed.look;
        VisibleDressedBall v;
        v.sphere = glm::vec4(c, r);
        // The right-hand turn applies first: the ball's own frame to world, then world to camera.
        // Normalised because the shader's quaternion-to-matrix formula holds only for unit length;
        // any other length would distort the pattern.
        glm::quat turn = glm::normalize(cameraTurn * dressed.rotation);
        // Copied by component name because the shader reads w last, while glm's quaternion
        // constructor takes it first.
        v.turn = glm::vec4(turn.x, turn.y, turn.z, turn.w);
        // The pattern kind travels as a float and the shader rounds it back with int(x + 0.5).
        // Shininess is the exponent of pow(), whose result is undefined for a base of 0 with an
        // exponent of 0 or less, so it is held at 1 or more.
        v.shape = glm::vec4(float(look.pattern), look.patternCount, look.patternSize, std::max(look.shininess, 1.0f));
        // A negative facet count becomes 0, which the shader takes as no facets; it turns them on
        // above 0.5.
        v.extra = glm::vec4(look.trimWidth, float(std::max(look.facets, 0)), look.gloss, look.rim);
        bytes(v.rgba, ball.colour);
        bytes(v.pattern, look.patternColor);
        bytes(v.trim, look.trimColor);
        // The attribute is four bytes wide, so the three-channel colours get an alpha of 1 as
        // filler; the shader reads only their rgb.
        bytes(v.highlight, glm::vec4(look.highlightColor, 1.0f));
        bytes(v.rim, glm::vec4(look.rimColor, 1.0f));
        if (v.rgba[3] == 255) solid.push_back(v);
        else clear.push_back(v);
    }
    // The same depth orders as for plain balls, within the dressed lists alone; the two kinds are
    // never merged into one drawing order.
    std::sort(solid.begin(), solid.end(), [](const auto& a, const auto& b) { return a.sphere.z > b.sphere.z; });
    std::sort(clear.begin(), clear.end(), [](const auto& a, const auto& b) { return a.sphere.z < b.sphere.z; });
}

// A name of 0 was never created, so an object whose Init failed or never ran makes no GL calls
// here. Otherwise the GL context must still be current.
BallPass::~BallPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (dressedBuffer_) glDeleteBuffers(1, &dressedBuffer_);
    if (dressedVao_) glDeleteVertexArrays(1, &dressedVao_);
}

// Looks the names up once after a build, so drawing needs no lookup by string. One set of names
// serves both kinds of program, and those a program lacks stay at -1.
void BallPass::LightUniforms::Find(const ShaderProgram& program) {
    projection = program.Uniform("uProjection");
    ortho = program.Uniform("uOrtho");
    light = program.Uniform("uLight");
    lightColour = program.Uniform("uLightColour");
    ambient = program.Uniform("uAmbient");
    // Only the dressed program declares this one; the plain programs have their count compiled in
    // as EXTRA_LIGHTS.
    extraCount = program.Uniform("uExtraCount");
    extraLight = program.Uniform("uExtraLight");
    extraColour = program.Uniform("uExtraColour");
}

// glUniform calls write to the program in use, so the matching program's Use must come first. GL
// ignores writes to location -1, so uniforms a program lacks need no test here.
void BallPass::LightUniforms::Set(const CameraPass& pass) const {
    glUniformMatrix4fv(projection, 1, GL_FALSE, &pass.projection[0][0]);
    glUniform1f(ortho, pass.orthographic ? 1.0f : 0.0f);
    // Lights are directions, so only the 3x3 part of the view matrix is applied; its translation
    // must not shift them.
    const glm::mat3 toCamera(pass.view);
    glm::vec3 towards = TowardsLight(toCamera, pass.lightDirection);
    glUniform3fv(light, 1, &towards[0]);
    glUniform3fv(lightColour, 1, &pass.lightColour[0]);
    glUniform1f(ambient, pass.ambient);
    // The plain program for 0 extra lights has no light arrays, so the whole upload is skipped for
    // it.
    if (extraLight >= 0) SetExtraLights(pass, toCamera, extraCount, extraLight, extraColour);
}

namespace {

// The define must precede the #if lines that test it, and GLSL needs placeDisc declared before
// main calls it.
std::string ballVertexSource(size_t lights) {
    return "#define EXTRA_LIGHTS " + std::to_string(lights) + "\n" + kDiscPlacement + kBallVertexBody;
}

// Must get the same count as the vertex source: the arrays passed between the two stages are sized
// by it, and differing sizes would not link.
std::string ballFragmentSource(size_t lights) {
    return "#define EXTRA_LIGHTS " + std::to_string(lights) + "\n" + kBallFragment;
}

}  // namespace

// Needs a current GL context and must succeed before the draws: it makes the vertex arrays they
// bind and the program that draw falls back on. On failure it returns before any buffer or vertex
// array is made. The dressed program is not built here, so its errors show up at the first dressed
// draw.
bool BallPass::Init(std::string* error) {
    // The program without extra lights is built now, so a source that does not compile fails
    // here; the others differ from it by their light count only and come when first needed.
    if (!programs_[0].Build(ballVertexSource(0).c_str(), ballFragmentSource(0).c_str(), error)) return false;
    uniforms_[0].Find(programs_[0]);
    // Stops plainProgram from building this entry a second time.
    programBuild_[0] = Build::Built;
    CreateVec4ColourInstances(vao_, buffer_, sizeof(VisibleBall), offsetof(VisibleBall, rgba));
    glGenVertexArrays(1, &dressedVao_);
    glGenBuffers(1, &dressedBuffer_);
    // The vertex array is bound first because it records the attribute setup that follows, and the
    // buffer before the pointers because glVertexAttribPointer stores whichever buffer is bound at
    // that moment.
    glBindVertexArray(dressedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dressedBuffer_);
    const GLsizei stride = sizeof(VisibleDressedBall);
    auto floats = [&](GLuint location, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        // A divisor of 1 moves on once per instance, so all three corners of a triangle read the
        // same ball. With 0 each corner would read a different record.
        glVertexAttribDivisor(location, 1);
    };
    auto colour = [&](GLuint location, size_t offset) {
        glEnableVertexAttribArray(location);
        // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 (128 becomes about 0.502), so the shader
        // sees ordinary colour values.
        glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // The numbers must match the layout(location) lines in kDressedVertexBody. Offsets come from
    // the struct itself, so its fields may be reordered without touching this list.
    floats(0, offsetof(VisibleDressedBall, sphere));
    colour(1, offsetof(VisibleDressedBall, rgba));
    floats(2, offsetof(VisibleDressedBall, turn));
    floats(3, offsetof(VisibleDressedBall, shape));
    floats(4, offsetof(VisibleDressedBall, extra));
    colour(5, offsetof(VisibleDressedBall, pattern));
    colour(6, offsetof(VisibleDressedBall, trim));
    colour(7, offsetof(VisibleDressedBall, highlight));
    colour(8, offsetof(VisibleDressedBall, rim));
    // Unbound so that later attribute calls elsewhere cannot change this vertex array by accident.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// Fills the four lists that the draws and Solid() read, replacing those of the previous pass. It
// makes no GL calls.
void BallPass::Prepare(const CameraPass& pass) {
    CollectVisibleBalls(pass, solid_, clear_);
    // Taken before the dressed spheres are appended. With 3 plain and 2 dressed opaque balls,
    // solid_ ends up with 5 entries and plainSolid_ stays 3.
    plainSolid_ = solid_.size();
    CollectDressedBalls(pass, dressedSolid_, dressedClear_);
    // These copies are for callers of Solid() and are not drawn from solid_. Translucent dressed
    // balls are left out, as Solid() lists opaque ones only.
    for (const VisibleDressedBall& ball : dressedSolid_) {
        VisibleBall v;
        v.sphere = ball.sphere;
        std::copy(std::begin(ball.rgba), std::end(ball.rgba), v.rgba);
        solid_.push_back(v);
    }
}

int BallPass::drawDressed(const CameraPass& pass, const std::vector<VisibleDressedBall>& balls) {
    // The empty test comes first, so the program is not compiled until there is a dressed ball to
    // draw. If it cannot be built, 0 is returned and the balls are not counted as drawn.
    if (balls.empty() || !dressedProgram()) return 0;
    dressed_.Use();
    dressedUniforms_.Set(pass);
    glBindVertexArray(dressedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dressedBuffer_);
    StreamBufferData(GL_ARRAY_BUFFER, dressedCapacity_, balls.data(), balls.size() * sizeof(VisibleDressedBall));
    // Three vertices for each instance and one instance for each ball; the corners come from
    // gl_VertexID, not from the buffer.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3, GLsizei(balls.size()));
    glBindVertexArray(0);
    return int(balls.size());
}

// Moves an entry from NotYet to Built or Failed once and then only reports it. lights indexes the
// arrays directly, so it must be at most kMaxExtraLights.
const ShaderProgram* BallPass::plainProgram(size_t lights) {
    if (programBuild_[lights] == Build::NotYet) {
        std::string error;
        const bool built =
            programs_[lights].Build(ballVertexSource(lights).c_str(), ballFragmentSource(lights).c_str(), &error);
        // Failed is kept as well, so a broken program costs one compile and one log line, not one
        // of each every frame.
        programBuild_[lights] = built ? Build::Built : Build::Failed;
        if (built)
            uniforms_[lights].Find(programs_[lights]);
        else
            platform::LogLine("renderer: the balls' program for " + std::to_string(lights) +
                              " extra lights cannot be built; they are lit by the main light only: " + error);
    }
    return programBuild_[lights] == Build::Built ? &programs_[lights] : nullptr;
}

// Builds once and remembers the outcome, as plainProgram does. One program serves every light
// count: the define sizes its arrays and uExtraCount ends its loop.
const ShaderProgram* BallPass::dressedProgram() {
    if (dressedBuild_ == Build::NotYet) {
        // The vertex text is the same for any light count and uses no define, so it is joined once
        // and kept.
        static const std::string dressedVertex = std::string(kDiscPlacement) + kDressedVertexBody;
        std::string error;
        const bool built =
            dressed_.Build(dressedVertex.c_str(), (ExtraLightsDefine() + kDressedFragment).c_str(), &error);
        dressedBuild_ = built ? Build::Built : Build::Failed;
        if (built)
            dressedUniforms_.Find(dressed_);
        else
            platform::LogLine("renderer: the dressed balls' program cannot be built; skins are not drawn: " + error);
    }
    return dressedBuild_ == Build::Built ? &dressed_ : nullptr;
}

int BallPass::draw(const CameraPass& pass, const VisibleBall* balls, size_t count) {
    if (count == 0) return 0;
    // Keeps the count within the program arrays, whatever the pass says.
    size_t lights = size_t(std::clamp(pass.extraLightCount, 0, kMaxExtraLights));
    // Falls back to the program without extra lights, which Init has built. The index is changed
    // too, so the program and its uniform locations stay a matching pair.
    if (!plainProgram(lights)) lights = 0;
    // Use must come before Set, which writes to the program in use.
    programs_[lights].Use();
    uniforms_[lights].Set(pass);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    StreamBufferData(GL_ARRAY_BUFFER, capacity_, balls, count * sizeof(VisibleBall));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 3, GLsizei(count));
    glBindVertexArray(0);
    return int(count);
}

// Passes plainSolid_ and not solid_.size(): the tail of solid_ repeats the dressed balls' spheres,
// which would otherwise be drawn a second time as plain balls.
int BallPass::DrawSolid(const CameraPass& pass) {
    return draw(pass, solid_.data(), plainSolid_) + drawDressed(pass, dressedSolid_);
}

// Uses the whole of clear_, since Prepare appends no dressed balls to it. No blend or depth state
// is set here, so the caller must have it in place.
int BallPass::DrawClear(const CameraPass& pass) {
    return draw(pass, clear_.data(), clear_.size()) + drawDressed(pass, dressedClear_);
}

}  // namespace platform::gl
