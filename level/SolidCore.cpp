#include "level/SolidCore.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/frame/Random.hpp"
#include "platform/render/Mesh.hpp"

namespace level {
namespace {

// The point of triangle abc nearest to p (the usual region test on the triangle's corners,
// edges and face).
glm::vec3 closestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Whether the ray from `origin` along `dir` crosses triangle abc (either side).
bool rayCrosses(glm::vec3 origin, glm::vec3 dir, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 e1 = b - a, e2 = c - a;
    glm::vec3 h = glm::cross(dir, e2);
    float det = glm::dot(e1, h);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    glm::vec3 s = origin - a;
    float u = glm::dot(s, h) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(dir, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    return glm::dot(e2, q) * inv > 0.0f;
}

}  // namespace

float SolidCoreRadius(const platform::Mesh& mesh, float margin) {
    const glm::vec3 origin(0.0f);
    // An odd direction, so the ray meets no edge or corner of a baked shape's regular layout.
    const glm::vec3 dir = glm::normalize(glm::vec3(0.5773f, 0.6124f, 0.5402f));
    int crossings = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
                  c = mesh.vertices[mesh.indices[t + 2]];
        if (rayCrosses(origin, dir, a, b, c)) ++crossings;
        nearest = std::min(nearest, glm::length(closestOnTriangle(origin, a, b, c)));
    }
    if (crossings % 2 == 0 || !std::isfinite(nearest)) return 0.0f;
    return std::max(nearest - margin, 0.0f);
}

float LatticeCoreRadius(const AnimalLattice& lattice, float margin) {
    const int cx = lattice.countX, cy = lattice.countY, cz = lattice.countZ;
    if (cx <= 0 || cy <= 0 || cz <= 0) return 0.0f;
    const glm::vec3 centre = glm::vec3(float(cx - 1), float(cy - 1), float(cz - 1)) * 0.5f;
    const int mx = platform::RoundToInt(centre.x), my = platform::RoundToInt(centre.y), mz = platform::RoundToInt(centre.z);
    const int middle = lattice.CellIndex(mx, my, mz);
    if (lattice.modelArray[size_t(middle)]) return 0.0f;
    // The middle cell is inside the body when the empty cells joined to it never reach the
    // lattice's border: the shell is closed (a cell is dropped only when all 26 around it are
    // filled), so only the outside touches the border. The walk covers the inside alone and
    // stops at the first border cell.
    std::vector<char> seen(lattice.modelArray.size(), 0);
    std::vector<glm::ivec3> stack{{mx, my, mz}};
    seen[size_t(middle)] = 1;
    const glm::ivec3 steps[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    while (!stack.empty()) {
        const glm::ivec3 c = stack.back();
        stack.pop_back();
        if (c.x == 0 || c.y == 0 || c.z == 0 || c.x == cx - 1 || c.y == cy - 1 || c.z == cz - 1) return 0.0f;
        for (const glm::ivec3& step : steps) {
            const glm::ivec3 n = c + step;  // inside the lattice: c is not on its border
            const size_t i = size_t(lattice.CellIndex(n.x, n.y, n.z));
            if (seen[i] || lattice.modelArray[i]) continue;
            seen[i] = 1;
            stack.push_back(n);
        }
    }
    float nearest = std::numeric_limits<float>::infinity();  // squared, lattice units
    size_t i = 0;
    for (int x = 0; x < cx; ++x)
        for (int y = 0; y < cy; ++y)
            for (int z = 0; z < cz; ++z, ++i)
                if (lattice.modelArray[i]) {
                    const glm::vec3 d = glm::vec3(float(x), float(y), float(z)) - centre;
                    nearest = std::min(nearest, glm::dot(d, d));
                }
    if (!std::isfinite(nearest)) return 0.0f;
    return std::max(std::sqrt(nearest) - margin, 0.0f);
}

}  // namespace level
