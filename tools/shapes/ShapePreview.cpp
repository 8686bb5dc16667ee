#include "tools/shapes/ShapePreview.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <stb/stb_image_write.h>

namespace shapes {
namespace {

constexpr int kPanel = 720;           // pixels a side of each half
constexpr double kBallRadius = 0.03;  // ball scale 0.06, radius half of it
constexpr int kPatch = 60;            // balls a patch in the preview's growth pass

struct Picture {
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(std::size_t(2 * kPanel * kPanel * 3), 0);
    std::vector<float> depth =
        std::vector<float>(std::size_t(2 * kPanel * kPanel), -std::numeric_limits<float>::infinity());

    void Put(int x, int y, float z, glm::dvec3 colour) {
        if (x < 0 || y < 0 || x >= 2 * kPanel || y >= kPanel) return;
        std::size_t i = std::size_t(y) * 2 * kPanel + std::size_t(x);
        if (z <= depth[i]) return;
        depth[i] = z;
        for (int c = 0; c < 3; ++c) rgb[i * 3 + std::size_t(c)] = std::uint8_t(std::clamp(colour[c], 0.0, 1.0) * 255.0);
    }
};

PreviewView gView;

// Turned about the vertical, then tipped toward the viewer; the viewer looks along -z of the
// result.
glm::dvec3 toView(glm::dvec3 p) {
    const double yaw = gView.yaw * 3.141592653589793 / 180.0, pitch = gView.pitch * 3.141592653589793 / 180.0;
    glm::dvec3 q(std::cos(yaw) * p.x + std::sin(yaw) * p.z, p.y, -std::sin(yaw) * p.x + std::cos(yaw) * p.z);
    return {q.x, std::cos(pitch) * q.y - std::sin(pitch) * q.z, std::sin(pitch) * q.y + std::cos(pitch) * q.z};
}

glm::dvec2 toPixel(glm::dvec3 view, int panel) {
    const double scale = kPanel / gView.span;
    return {panel * kPanel + kPanel * 0.5 + view.x * scale, kPanel * 0.5 - view.y * scale};
}

// Calls `put(x, y, depth)` for every pixel inside the triangle `p` (pixels) of view points `v`.
template <class Put>
void rasterise(const glm::dvec2 (&p)[3], const glm::dvec3 (&v)[3], Put put) {
    double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (std::abs(area) < 1e-9) return;
    int x0 = int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))),
        x1 = int(std::ceil(std::max({p[0].x, p[1].x, p[2].x})));
    int y0 = int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))),
        y1 = int(std::ceil(std::max({p[0].y, p[1].y, p[2].y})));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::dvec2 q(x + 0.5, y + 0.5);
            double wa = ((p[1].x - q.x) * (p[2].y - q.y) - (p[1].y - q.y) * (p[2].x - q.x)) / area;
            double wb = ((p[2].x - q.x) * (p[0].y - q.y) - (p[2].y - q.y) * (p[0].x - q.x)) / area;
            double wc = 1.0 - wa - wb;
            if (wa < 0.0 || wb < 0.0 || wc < 0.0) continue;
            put(x, y, wa * v[0].z + wb * v[1].z + wc * v[2].z);
        }
}

const glm::dvec3 kLight = glm::normalize(glm::dvec3(-0.4, 0.6, 0.7));

// Patches as the level's growth pass makes them with a fixed bound: each ball joins the patch of
// its first earlier neighbour that still has room, else starts one.
std::vector<int> roughPatches(const BallSurface& balls) {
    std::vector<int> patch(balls.Count(), -1);
    std::vector<int> size;
    for (std::size_t i = 0; i < balls.Count(); ++i) {
        for (int n : balls.Neighbours()[i])
            if (patch[std::size_t(n)] >= 0 && size[std::size_t(patch[std::size_t(n)])] < kPatch) {
                patch[i] = patch[std::size_t(n)];
                break;
            }
        if (patch[i] < 0) {
            patch[i] = int(size.size());
            size.push_back(0);
        }
        ++size[std::size_t(patch[i])];
    }
    return patch;
}

// Depth of the collider's nearest surface at every pixel of the left panel, so the balls drawn
// there are only those a player sees (the far side is hidden behind the near one).
std::vector<float> surfaceDepth(const platform::Mesh& mesh) {
    Picture scratch;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::dvec3 v[3];
        glm::dvec2 p[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = toView(glm::dvec3(mesh.vertices[mesh.indices[t + std::size_t(k)]]));
            p[k] = toPixel(v[k], 0);
        }
        rasterise(p, v, [&](int x, int y, double z) { scratch.Put(x, y, float(z), glm::dvec3(0.0)); });
    }
    return scratch.depth;
}

// The view-space normal of the collider triangle nearest each ball, facing the viewer.
std::vector<glm::dvec3> faceNormals(const BallSurface& balls, const platform::Mesh& mesh) {
    std::vector<glm::dvec3> normals;
    for (const glm::dvec3& p : balls.Positions()) {
        double best = 1e300;
        glm::dvec3 normal(0, 0, 1);
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            glm::dvec3 a(mesh.vertices[mesh.indices[t]]), b(mesh.vertices[mesh.indices[t + 1]]),
                c(mesh.vertices[mesh.indices[t + 2]]);
            glm::dvec3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-12) continue;
            n = glm::normalize(n);
            // Distance to the triangle's plane, counted only where the ball lies over the triangle.
            glm::dvec3 q = p - n * glm::dot(p - a, n);
            bool inside = glm::dot(glm::cross(b - a, q - a), n) >= -1e-6 &&
                          glm::dot(glm::cross(c - b, q - b), n) >= -1e-6 &&
                          glm::dot(glm::cross(a - c, q - c), n) >= -1e-6;
            double distance = std::abs(glm::dot(p - a, n));
            if (inside && distance < best) {
                best = distance;
                normal = n;
            }
        }
        glm::dvec3 v = toView(normal);
        normals.push_back(v.z < 0.0 ? -v : v);
    }
    return normals;
}

void drawBalls(Picture& picture, const BallSurface& balls, const platform::Mesh& mesh) {
    const std::vector<float> surface = surfaceDepth(mesh);
    const std::vector<glm::dvec3> normals = faceNormals(balls, mesh);
    const glm::dvec3 palette[4] = {{0.95, 0.45, 0.35}, {0.35, 0.65, 0.95}, {0.98, 0.82, 0.3}, {0.5, 0.8, 0.45}};
    std::vector<int> patch = roughPatches(balls);
    const double r = kBallRadius * kPanel / gView.span;
    for (std::size_t i = 0; i < balls.Count(); ++i) {
        glm::dvec3 v = toView(balls.Positions()[i]);
        glm::dvec2 c = toPixel(v, 0);
        std::uint32_t h = std::uint32_t(patch[i]) * 2654435761u;
        glm::dvec3 base = palette[(h >> 16) % 4] * (0.45 + 0.55 * std::max(0.0, glm::dot(normals[i], kLight)));
        for (int y = int(c.y - r) - 1; y <= int(c.y + r) + 1; ++y)
            for (int x = int(c.x - r) - 1; x <= int(c.x + r) + 1; ++x) {
                double dx = (x + 0.5 - c.x) / r, dy = (c.y - y - 0.5) / r, dd = dx * dx + dy * dy;
                if (dd > 1.0 || x < 0 || y < 0 || x >= kPanel || y >= kPanel) continue;
                if (v.z < surface[std::size_t(y) * 2 * kPanel + std::size_t(x)] - 2.0 * kBallRadius) continue;
                glm::dvec3 n(dx, dy, std::sqrt(1.0 - dd));
                double diffuse = std::max(0.0, glm::dot(n, kLight));
                double shine = std::pow(std::max(0.0, glm::dot(glm::reflect(-kLight, n), glm::dvec3(0, 0, 1))), 24.0);
                picture.Put(x, y, float(v.z + n.z * kBallRadius),
                            base * (0.35 + 0.65 * diffuse) + glm::dvec3(0.5 * shine));
            }
    }
}

void drawCollider(Picture& picture, const platform::Mesh& mesh, const BallSurface& balls) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::dvec3 a = toView(glm::dvec3(mesh.vertices[mesh.indices[t]]));
        glm::dvec3 b = toView(glm::dvec3(mesh.vertices[mesh.indices[t + 1]]));
        glm::dvec3 c = toView(glm::dvec3(mesh.vertices[mesh.indices[t + 2]]));
        glm::dvec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-12) continue;
        n = glm::normalize(n);
        // Faces seen from behind (wound the wrong way, or through a hole) show red.
        glm::dvec3 colour = n.z >= 0.0
                                ? glm::dvec3(0.55, 0.75, 0.9) * (0.35 + 0.65 * std::max(0.0, glm::dot(n, kLight)))
                                : glm::dvec3(0.8, 0.2, 0.2);
        const glm::dvec2 p[3] = {toPixel(a, 1), toPixel(b, 1), toPixel(c, 1)};
        const glm::dvec3 v[3] = {a, b, c};
        rasterise(p, v, [&](int x, int y, double z) { picture.Put(x, y, float(z), colour); });
    }
    // Ball centres on the visible surface, as dark dots.
    for (const glm::dvec3& p : balls.Positions()) {
        glm::dvec3 v = toView(p);
        glm::dvec2 c = toPixel(v, 1);
        int x = int(c.x), y = int(c.y);
        if (x < kPanel || y < 0 || x >= 2 * kPanel || y >= kPanel) continue;
        if (v.z + 0.02 < picture.depth[std::size_t(y) * 2 * kPanel + std::size_t(x)]) continue;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                picture.Put(x + dx, y + dy, std::numeric_limits<float>::max(), {0.1, 0.15, 0.25});
    }
}

}  // namespace

bool WriteShapePreview(const BakedShape& shape, const std::string& file, const PreviewView& view) {
    gView = view;
    Picture picture;
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
        picture.rgb[i] = 235;
        picture.rgb[i + 1] = 238;
        picture.rgb[i + 2] = 242;
    }
    drawBalls(picture, shape.balls, shape.collider);
    drawCollider(picture, shape.collider, shape.balls);
    return stbi_write_png(file.c_str(), 2 * kPanel, kPanel, 3, picture.rgb.data(), 2 * kPanel * 3) != 0;
}

}  // namespace shapes
