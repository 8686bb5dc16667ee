/*
 * Builds stock shapes as indexed triangle lists and keeps a mesh's derived data in step. Each
 * builder fills vertices, normals and uv side by side, adds indices, and ends with MarkChanged,
 * which refits the bounds and raises the revision. The plane, UV sphere and capsule are rings of
 * vertices stitched by addGridTriangles, while the box and icosphere supply their own indices.
 * Code that edits vertices directly has to call MarkChanged too, or the bounds stay as they were.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Appends a ring-by-ring grid of quads: `rows` + 1 rings of `cols` + 1 vertices starting at
// `first`, wound counter-clockwise when seen from the side the normals face.
void addGridTriangles(Mesh& m, std::uint32_t first, int rows, int cols) {
    const std::uint32_t stride = std::uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            std::uint32_t i0 = first + std::uint32_t(r) * stride + std::uint32_t(c);
            std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // With first 0 and cols 2 the stride is 3, so the first quad has corners 0, 1, 3, 4
            // and gives triangles 0 3 1 and 1 3 4. Where a ring is a pole, one triangle of each
            // quad has no area.
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
}

}  // namespace

bool Bounds::Contains(glm::vec3 p) const {
    glm::vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

void Bounds::Encapsulate(glm::vec3 p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

Bounds Bounds::FromMinMax(glm::vec3 lo, glm::vec3 hi) {
    // The second value is half the size: from 2 to 6 on an axis stores centre 4 and extent 2.
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::MarkChanged() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
    } else {
        // Starting from the first vertex, not from zero, keeps the origin out of the box unless
        // the mesh reaches it.
        glm::vec3 lo = vertices[0], hi = vertices[0];
        for (const glm::vec3& v : vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    ++revision_;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    const std::size_t count = vertices.size();
    // Written as i + 2 < size, since size - 2 would wrap round for an empty list. One or two
    // leftover indices at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        // The cross product's length is twice the area, so larger faces weigh more.
        glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        float len = glm::length(n);
        // A vertex that no triangle uses, or whose face normals cancel out, points up instead of
        // becoming NaN.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::CreateBox(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    glm::vec3 h = size * 0.5f;
    // Each face: its outward normal and two in-plane axes u, v with u x v = normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        glm::vec3 n = f[0], u = f[1], v = f[2];
        std::uint32_t first = std::uint32_t(m->vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& c : corners) {
            // Each face has its own four corners, so normals stay flat across the edges. For size
            // (2, 4, 6), the first corner of the +x face is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
            m->vertices.push_back((n + u * c[0] + v * c[1]) * h);
            m->normals.push_back(n);
            m->uv.push_back({(c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f});
        }
        m->indices.insert(m->indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::CreatePlane(float width, float depth, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    segments = std::max(1, segments);
    // Rows run from far (-z) to near (+z) so that, seen from above, the grid winds counter-clockwise.
    for (int r = 0; r <= segments; ++r) {
        for (int c = 0; c <= segments; ++c) {
            float u = float(c) / float(segments), v = float(r) / float(segments);
            m->vertices.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
            m->normals.push_back({0.0f, 1.0f, 0.0f});
            // v is flipped because row 0 is the far edge, which gets the top of the texture.
            m->uv.push_back({u, 1.0f - v});
        }
    }
    addGridTriangles(*m, 0, segments, segments);
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateUVSphere(float radius, int longitudes, int latitudes) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    // Three columns and two rows are the fewest that enclose a volume; the minimums also prevent
    // division by zero below.
    longitudes = std::max(3, longitudes);
    latitudes = std::max(2, latitudes);
    // Ring r goes from the north pole (r = 0) to the south pole; the seam column is doubled so the
    // texture wraps.
    for (int r = 0; r <= latitudes; ++r) {
        float polar = kPi * float(r) / float(latitudes);
        for (int c = 0; c <= longitudes; ++c) {
            float azimuth = 2.0f * kPi * float(c) / float(longitudes);
            glm::vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.push_back({float(c) / float(longitudes), 1.0f - float(r) / float(latitudes)});
        }
    }
    addGridTriangles(*m, 0, latitudes, longitudes);
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(float radius, float height, int longitudes, int capLatitudes) {
    auto m = std::make_shared<Mesh>();
    m->name = "Capsule";
    longitudes = std::max(3, longitudes);
    capLatitudes = std::max(1, capLatitudes);
    // The height includes both caps: radius 0.5 and height 2 leave a half length of 0.5. A height
    // below twice the radius gives a full sphere, taller than asked for.
    float half = std::max(0.0f, height * 0.5f - radius);  // half the straight part
    // Rings: the north cap from its pole down to the equator, then the south cap from the equator;
    // the two equator rings join as the straight part.
    const int rings = 2 * capLatitudes + 1;
    float total = 2.0f * (half + radius);
    for (int r = 0; r <= rings; ++r) {
        bool north = r <= capLatitudes;
        // With capLatitudes 2, rings 0 to 5 take steps 0, 1, 2, 2, 3, 4: the equator comes twice,
        // once at each end of the straight part.
        int k = north ? r : r - 1;  // polar step, 0..2*capLatitudes
        float polar = 0.5f * kPi * float(k) / float(capLatitudes);
        float offset = north ? half : -half;
        for (int c = 0; c <= longitudes; ++c) {
            float azimuth = 2.0f * kPi * float(c) / float(longitudes);
            glm::vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)};
            glm::vec3 p = n * radius + glm::vec3(0.0f, offset, 0.0f);
            m->vertices.push_back(p);
            m->normals.push_back(n);
            // v follows the height, not the ring number, so the texture spreads evenly over the
            // straight part as well.
            float v = total > 0.0f ? (p.y + half + radius) / total : 0.5f;
            m->uv.push_back({float(c) / float(longitudes), v});
        }
    }
    addGridTriangles(*m, 0, rings, longitudes);
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateIcosphere(float radius, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "Icosphere";
    // The golden ratio: with it the twelve corners below form a regular icosahedron of twenty
    // equal triangles.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> verts = {
        {-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
        {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1},
    };
    for (glm::vec3& v : verts) v = glm::normalize(v);
    std::vector<std::uint32_t> tris = {
        0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4, 11, 10, 2, 10, 7, 6, 7, 1, 8,
        3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8, 3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1,
    };
    subdivisions = std::clamp(subdivisions, 0, 6);  // 6 already gives 81920 triangles
    for (int s = 0; s < subdivisions; ++s) {
        // Shared edges get one midpoint, so the sphere stays closed.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            // Neighbouring triangles walk their shared edge in opposite directions; sorting the
            // ends gives both the same key.
            auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            // The midpoint of a chord lies inside the sphere, so it is pushed out to unit length.
            verts.push_back(glm::normalize(verts[a] + verts[b]));
            std::uint32_t index = std::uint32_t(verts.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::uint32_t> next;
        next.reserve(tris.size() * 4);
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all wound like their parent. One pass
            // turns 20 triangles and 12 vertices into 80 and 42.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tris = std::move(next);
    }
    for (const glm::vec3& v : verts) {
        m->vertices.push_back(v * radius);
        m->normals.push_back(v);
        // Rounding can leave v.y just past 1, where asin would return NaN, hence the clamp. u is
        // 0.5 towards +z.
        m->uv.push_back({0.5f + std::atan2(v.x, v.z) / (2.0f * kPi), 0.5f + std::asin(std::clamp(v.y, -1.0f, 1.0f)) / kPi});
    }
    m->indices = std::move(tris);
    m->MarkChanged();
    return m;
}

}  // namespace platform
