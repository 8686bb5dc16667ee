#include "platform/gl/ClearRegions.hpp"

#include <algorithm>
#include <cmath>

namespace platform::gl {

RowSpan BallRows(const std::vector<VisibleBall>& balls, const glm::mat4& projection, int height) {
    if (balls.empty() || height <= 0) return {};
    // A ball's triangle is cut to a disc a little wider than its outline, centred a radius in
    // front of the centre: a cube of twice the radius holds it. Over a box, clip y over clip w
    // is extreme at a corner.
    glm::vec4 rowY(projection[0][1], projection[1][1], projection[2][1], projection[3][1]);
    glm::vec4 rowW(projection[0][3], projection[1][3], projection[2][3], projection[3][3]);
    float lowest = 1e30f, highest = -1e30f;
    for (const VisibleBall& ball : balls) {
        glm::vec3 c(ball.sphere);
        float reach = ball.sphere.w * 2.05f;
        float y0 = glm::dot(rowY, glm::vec4(c, 1.0f)), w0 = glm::dot(rowW, glm::vec4(c, 1.0f));
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 d((corner & 1) ? reach : -reach, (corner & 2) ? reach : -reach, (corner & 4) ? reach : -reach);
            float w = w0 + glm::dot(glm::vec3(rowW), d);
            if (w <= 1e-6f) return {0, height};
            float y = (y0 + glm::dot(glm::vec3(rowY), d)) / w;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    // A row of margin each side for rounding at the rasteriser.
    float first = std::floor((lowest * 0.5f + 0.5f) * float(height)) - 1.0f;
    float last = std::ceil((highest * 0.5f + 0.5f) * float(height)) + 1.0f;
    RowSpan span;
    span.first = int(std::clamp(first, 0.0f, float(height)));
    span.last = int(std::clamp(last, 0.0f, float(height)));
    return span;
}

namespace {

// True when the ray under viewport point `ndc` meets `water`'s surface inside the view for
// certain: it crosses both planes that bound the waves, inside the plane's rectangle, between
// the near and far planes. The surface is continuous between those planes over the rectangle,
// so the ray passes through it there.
bool rayMeetsWater(const glm::mat4& clipToWorld, glm::vec2 ndc, const WaterDraw& water, float low, float high) {
    glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
    if (std::fabs(nearPoint.w) < 1e-12f || std::fabs(farPoint.w) < 1e-12f) return false;
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    float dy = b.y - a.y;
    if (std::fabs(dy) < 1e-9f) return false;
    glm::vec2 axisX(water.model[0].x, water.model[0].z), axisZ(water.model[2].x, water.model[2].z);
    glm::vec2 origin(water.model[3].x, water.model[3].z);
    float det = axisX.x * axisZ.y - axisZ.x * axisX.y;
    if (std::fabs(det) < 1e-12f) return false;
    for (float level : {low, high}) {
        float t = (level - a.y) / dy;
        if (!(t >= 0.0f && t <= 1.0f)) return false;
        glm::vec3 p = a + (b - a) * t;
        glm::vec2 q = glm::vec2(p.x, p.z) - origin;
        float u = (q.x * axisZ.y - axisZ.x * q.y) / det;
        float v = (axisX.x * q.y - q.x * axisX.y) / det;
        if (!(std::fabs(u) <= 0.5f && std::fabs(v) <= 0.5f)) return false;
    }
    return true;
}

}  // namespace

int WaterCoveredRows(const CameraPass& pass, int width, int height) {
    if (width <= 0 || height <= 0 || pass.water.empty()) return 0;
    glm::mat4 clipToWorld = glm::inverse(pass.projection * pass.view);
    auto ndcX = [&](float px) { return 2.0f * px / float(width) - 1.0f; };
    auto ndcY = [&](float py) { return 2.0f * py / float(height) - 1.0f; };
    int best = 0;
    for (const WaterDraw& water : pass.water) {
        if (water.deepColour.a < 1.0f || water.shallowColour.a < 1.0f) continue;
        // The waves move the surface along world y only: the plane must lie flat.
        if (std::fabs(water.model[0].y) > 1e-5f || std::fabs(water.model[2].y) > 1e-5f) continue;
        float level = water.model[3].y, swell = std::fabs(water.waveHeight) * 1.01f + 1e-4f;
        // A pixel of margin round the rectangle of rows, for rounding at the rasteriser.
        auto rowsCovered = [&](int rows) {
            float top = float(rows) + 1.0f;
            for (float x : {-1.0f, float(width) + 1.0f})
                for (float y : {-1.0f, top})
                    if (!rayMeetsWater(clipToWorld, {ndcX(x), ndcY(y)}, water, level - swell, level + swell)) return false;
            return true;
        };
        // What the water covers on screen is convex, so a rectangle is covered when its corners are.
        if (!rowsCovered(0)) continue;
        int lo = 0, hi = height;
        while (lo < hi) {
            int mid = (lo + hi + 1) / 2;
            if (rowsCovered(mid)) lo = mid;
            else hi = mid - 1;
        }
        best = std::max(best, lo);
    }
    return best;
}

bool WaterBelowBalls(const CameraPass& pass, const std::vector<VisibleBall>& balls) {
    if (pass.water.empty()) return false;
    float crest = -1e30f;
    for (const WaterDraw& water : pass.water) {
        // The waves move the surface along world y only: a flat plane stays between two levels.
        if (std::fabs(water.model[0].y) > 1e-5f || std::fabs(water.model[2].y) > 1e-5f) return false;
        crest = std::max(crest, water.model[3].y + std::fabs(water.waveHeight) * 1.01f + 1e-4f);
    }
    glm::mat4 cameraToWorld = glm::inverse(pass.view);
    if (pass.orthographic) {
        // Views run along -z: from a ball towards the viewer must not go down.
        if (cameraToWorld[2].y < 0.0f) return false;
    } else if (!(cameraToWorld[3].y > crest)) {
        return false;
    }
    glm::vec4 worldY(cameraToWorld[0].y, cameraToWorld[1].y, cameraToWorld[2].y, cameraToWorld[3].y);
    for (const VisibleBall& ball : balls) {
        // An impostor's pixels lie within a radius and a half of its centre (see BallRows).
        float y = glm::dot(worldY, glm::vec4(glm::vec3(ball.sphere), 1.0f));
        if (!(y - ball.sphere.w * 2.05f > crest)) return false;
    }
    return true;
}

}  // namespace platform::gl
