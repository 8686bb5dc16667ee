#include "tools/shapes/ShapeCatalogue.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/render/MeshFile.hpp"
#include "tools/shapes/FacetedSurface.hpp"
#include "tools/shapes/RingSurface.hpp"

namespace shapes {
namespace {

constexpr double kPi = 3.141592653589793;
// Model units between neighbouring balls (ball scale 0.06 leaves a small gap between them).
constexpr double kSpacing = 0.1;

const std::array<const char*, kShapeCount> kNames = {
    "Mesh_Box_Hollow", "Mesh_Diam",        "Mesh_HourGlass", "Mesh_Icosphere",
    "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere",    "Mesh_Star2",
};

struct Built {
    BallSurface balls;
    platform::Mesh collider;
};

// A cube frame: a cube 2.2 across with a square tunnel 1.6 wide through each pair of faces,
// leaving twelve beams 0.3 thick. Made of the boundary faces of a 3 x 3 x 3 block of cells
// whose cuts lie on whole ball steps, so every face takes a square grid.
Built boxHollow() {
    const std::array<double, 4> cut = {-1.1, -0.8, 0.8, 1.1};
    FacetedSurface surface;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                surface.vertices.push_back({cut[std::size_t(i)], cut[std::size_t(j)], cut[std::size_t(k)]});
    auto node = [](std::array<int, 3> n) { return n[0] * 16 + n[1] * 4 + n[2]; };
    // A cell is solid unless two of its coordinates are the middle one (a tunnel).
    auto solid = [](std::array<int, 3> c) {
        for (int v : c)
            if (v < 0 || v > 2) return false;
        return (c[0] == 1) + (c[1] == 1) + (c[2] == 1) <= 1;
    };
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 3; ++c) {
                const std::array<int, 3> cell = {a, b, c};
                if (!solid(cell)) continue;
                for (int axis = 0; axis < 3; ++axis)
                    for (int dir : {-1, 1}) {
                        std::array<int, 3> next = cell;
                        next[std::size_t(axis)] += dir;
                        if (solid(next)) continue;
                        const std::size_t u = std::size_t((axis + 1) % 3), v = std::size_t((axis + 2) % 3);
                        std::array<int, 3> base = cell;
                        base[std::size_t(axis)] += dir > 0 ? 1 : 0;
                        std::vector<int> face;
                        for (auto [du, dv] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                            std::array<int, 3> n = base;
                            n[u] += du;
                            n[v] += dv;
                            face.push_back(node(n));
                        }
                        // (u, v) follows the axis cyclically, so this order faces +axis.
                        if (dir < 0) std::swap(face[1], face[3]);
                        surface.faces.push_back(face);
                    }
            }
    return {SampleFacets(surface, {kSpacing, 0}), TriangulateFacets(surface)};
}

// A cut gem: an octagonal table on top, a crown sloping out to a narrow upright girdle and a
// deep pavilion down to a point.
Built diamond() {
    const int sides = 8;
    struct Ring {
        double radius, height;
    };
    const std::array<Ring, 3> rings = {{{0.7, 0.55}, {1.2, 0.1}, {1.2, 0.0}}};
    FacetedSurface surface;
    for (const Ring& ring : rings)
        for (int k = 0; k < sides; ++k) {
            double angle = kPi / sides + 2.0 * kPi * k / sides;
            surface.vertices.push_back({ring.radius * std::cos(angle), ring.height, ring.radius * std::sin(angle)});
        }
    const int culet = int(surface.vertices.size());
    surface.vertices.push_back({0.0, -1.2, 0.0});
    const int middle = int(surface.vertices.size());
    surface.vertices.push_back({0.0, rings[0].height, 0.0});
    auto at = [&](int ring, int k) { return ring * sides + (k % sides); };
    for (int k = 0; k < sides; ++k) {
        // The table as eight flat wedges round its middle, so its balls lie in rings like the
        // crown's and the pavilion's.
        surface.faces.push_back({at(0, k), at(0, k + 1), middle});
        surface.faces.push_back({at(1, k), at(1, k + 1), at(0, k + 1), at(0, k)});
        surface.faces.push_back({at(2, k), at(2, k + 1), at(1, k + 1), at(1, k)});
        surface.faces.push_back({at(2, k), at(2, k + 1), culet});
    }
    OrientFacesOutward(surface);
    return {SampleFacets(surface, {kSpacing, 0}), TriangulateFacets(surface)};
}

// An hourglass: two round glass bulbs meeting at a narrow neck, between two flat plates.
Built hourGlass() {
    const double plate = 0.9, bottom = -1.2, plateTop = -1.0, foot = 0.6;
    auto line = [](glm::dvec2 a, glm::dvec2 b) {
        return ProfilePiece{[a, b](double t) { return glm::mix(a, b, t); }, true};
    };
    // The lower bulb from its foot on the plate to the neck: it rises at 45 degrees (balls across
    // the fold with the plate stay apart), swells out, then narrows into the neck steeply
    // enough that the balls of the two bulbs do not crowd there.
    const std::array<glm::dvec2, 4> bulb = {{{foot, plateTop}, {1.05, -0.55}, {0.2, -0.2}, {0.1, 0.0}}};
    auto lower = [bulb](double t) {
        double s = 1.0 - t;
        return s * s * s * bulb[0] + 3.0 * s * s * t * bulb[1] + 3.0 * s * t * t * bulb[2] + t * t * t * bulb[3];
    };
    auto mirror = [](glm::dvec2 p) { return glm::dvec2(p.x, -p.y); };
    const std::vector<ProfilePiece> profile = {
        line({0.0, bottom}, {plate, bottom}),
        line({plate, bottom}, {plate, plateTop}),
        line({plate, plateTop}, {foot, plateTop}),
        {lower, false},
        {[=](double t) { return mirror(lower(1.0 - t)); }, false},
        line(mirror({foot, plateTop}), mirror({plate, plateTop})),
        line(mirror({plate, plateTop}), mirror({plate, bottom})),
        line(mirror({plate, bottom}), {0.0, -bottom}),
    };
    return {SampleRings(profile, kSpacing), TriangulateRings(profile, 48, 0.15)};
}

// The twelve corners of an icosahedron of radius 1 and its twenty faces, counter-clockwise
// seen from outside.
FacetedSurface icosahedron() {
    const double t = (1.0 + std::sqrt(5.0)) * 0.5;
    FacetedSurface s;
    s.vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (glm::dvec3& v : s.vertices) v = glm::normalize(v);
    const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& f : faces) s.faces.push_back({f[0], f[1], f[2]});
    return s;
}

// A faceted ball: an icosahedron whose faces are cut in four, the new corners pushed out to
// the sphere, 80 flat faces of balls.
Built icosphere() {
    const double radius = 1.1;
    FacetedSurface coarse = icosahedron();
    FacetedSurface s;
    s.vertices = coarse.vertices;
    std::map<std::pair<int, int>, int> middle;
    auto mid = [&](int a, int b) {
        auto key = std::minmax(a, b);
        auto found = middle.find(key);
        if (found != middle.end()) return found->second;
        s.vertices.push_back(glm::normalize(s.vertices[std::size_t(a)] + s.vertices[std::size_t(b)]));
        return middle.emplace(key, int(s.vertices.size() - 1)).first->second;
    };
    for (const std::vector<int>& f : coarse.faces) {
        int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
        s.faces.push_back({f[0], ab, ca});
        s.faces.push_back({f[1], bc, ab});
        s.faces.push_back({f[2], ca, bc});
        s.faces.push_back({ab, bc, ca});
    }
    for (glm::dvec3& v : s.vertices) v *= radius;
    // One step count for all edges (they differ in length by an eighth), so every face takes
    // the same triangular grid and the facets stay plain to see.
    return {SampleFacets(s, {kSpacing, 6}), TriangulateFacets(s)};
}

// A square pyramid whose four sides are equilateral triangles: all eight edges as long, so
// the sides take triangular grids and the base a square one that meet at the edges.
Built pyramid() {
    const double edge = 2.2, half = edge * 0.5, height = edge / std::sqrt(2.0);
    FacetedSurface s;
    s.vertices = {{-half, -height * 0.5, -half},
                  {half, -height * 0.5, -half},
                  {half, -height * 0.5, half},
                  {-half, -height * 0.5, half},
                  {0.0, height * 0.5, 0.0}};
    s.faces = {{0, 1, 2, 3}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
    OrientFacesOutward(s);
    return {SampleFacets(s, {kSpacing, 0}), TriangulateFacets(s)};
}

// A cube 2 across with every face pushed in: each face is four triangles sloping from its
// edges down to a point 0.55 inside the face's centre. The folds between them are valleys, so
// balls meet across them only at the fold itself. Spaced a little wider, as its folded faces
// hold more surface than a flat cube.
Built reverseCube() {
    const double depth = 0.55;
    FacetedSurface s;
    for (int i = 0; i < 8; ++i) s.vertices.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
    // Corners of each cube face in order round it.
    const int quads[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& q : quads) {
        glm::dvec3 centre(0.0);
        for (int c : q) centre += s.vertices[std::size_t(c)];
        centre *= 0.25;
        s.vertices.push_back(centre * (1.0 - depth));
        const int dent = int(s.vertices.size() - 1);
        for (int k = 0; k < 4; ++k) s.faces.push_back({q[k], q[(k + 1) % 4], dent});
    }
    OrientFacesOutward(s);
    return {SampleFacets(s, {0.11, 0}), TriangulateFacets(s)};
}

// A round ball: an icosahedron with every face cut into a triangular grid, pushed out onto the
// sphere; neighbours come from the flat grid before the push. The collider's faces are cut
// finer than its corners alone would be, so it stays within a third of a ball of the balls.
Built sphere() {
    const double radius = 1.1;
    FacetedSurface s = icosahedron();
    for (glm::dvec3& v : s.vertices) v *= radius;
    auto onSphere = [radius](glm::dvec3 p) { return glm::normalize(p) * radius; };
    BallSurface balls = SampleFacets(s, {kSpacing, 13});
    for (glm::dvec3& p : balls.MutablePositions()) p = onSphere(p);
    return {std::move(balls), TriangulateFacets(s, 6, onSphere)};
}

// A five-pointed star facing the camera, in two layers: a front and a back, each rising from a
// thin upright rim to a point over the centre.
Built star2() {
    const double tip = 1.3, notch = 0.52, rim = 0.12, apex = 0.5;
    FacetedSurface s;
    for (double z : {rim, -rim})
        for (int k = 0; k < 10; ++k) {
            double angle = kPi * 0.5 + kPi * k / 5.0, r = k % 2 ? notch : tip;
            s.vertices.push_back({r * std::cos(angle), r * std::sin(angle), z});
        }
    s.vertices.push_back({0.0, 0.0, apex});
    s.vertices.push_back({0.0, 0.0, -apex});
    for (int k = 0; k < 10; ++k) {
        int next = (k + 1) % 10;
        s.faces.push_back({k, next, 20});
        s.faces.push_back({10 + k, 10 + next, 21});
        s.faces.push_back({k, 10 + k, 10 + next, next});
    }
    OrientFacesOutward(s);
    return {SampleFacets(s, {kSpacing, 0}), TriangulateFacets(s)};
}

Built build(int modelType) {
    switch (modelType) {
        case 0:
            return boxHollow();
        case 1:
            return diamond();
        case 2:
            return hourGlass();
        case 3:
            return icosphere();
        case 4:
            return pyramid();
        case 5:
            return reverseCube();
        case 6:
            return sphere();
        case 7:
            return star2();
        default:
            throw std::out_of_range("no shape of model type " + std::to_string(modelType));
    }
}

}  // namespace

const char* ShapeName(int modelType) {
    if (modelType < 0 || modelType >= kShapeCount)
        throw std::out_of_range("no shape of model type " + std::to_string(modelType));
    return kNames[std::size_t(modelType)];
}

BakedShape BakeShape(int modelType) {
    Built built = build(modelType);
    // The rotation holder turns the shape about its origin: centre the box around the balls.
    glm::dvec3 lo(1e300), hi(-1e300);
    for (const glm::dvec3& p : built.balls.Positions()) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::dvec3 centre = (lo + hi) * 0.5;
    built.balls.Translate(-centre);
    for (glm::vec3& v : built.collider.vertices) v = glm::vec3(glm::dvec3(v) - centre);
    built.collider.RecalculateNormals();
    BakedShape shape;
    shape.modelType = modelType;
    shape.name = ShapeName(modelType);
    shape.balls = built.balls.ReorderedAlongSurface(kSpacing);
    shape.collider = std::move(built.collider);
    shape.collider.name = shape.name;
    return shape;
}

std::vector<BakedShape> BakeAllShapes() {
    std::vector<BakedShape> all;
    for (int type = 0; type < kShapeCount; ++type) all.push_back(BakeShape(type));
    return all;
}

std::string WriteModelJson(const BallSurface& balls) {
    std::string out = "{\n\"verticeLst\": [\n";
    const std::size_t count = balls.Count();
    for (std::size_t i = 0; i < count; ++i) {
        const glm::dvec3& p = balls.Positions()[i];
        out += "[" + platform::FormatCoordinate(p.x) + "," + platform::FormatCoordinate(p.y) + "," + platform::FormatCoordinate(p.z) + "]";
        out += i + 1 < count ? ",\n" : "\n";
    }
    out += "],\n\"aroundIndexLst\": [\n";
    for (std::size_t i = 0; i < count; ++i) {
        out += "[";
        const std::vector<int>& list = balls.Neighbours()[i];
        for (std::size_t j = 0; j < list.size(); ++j) out += (j ? "," : "") + std::to_string(list[j]);
        out += i + 1 < count ? "],\n" : "]\n";
    }
    out += "]\n}\n";
    return out;
}

std::string ModelFileName(const std::string& name) {
    return name + "_Model.json";
}
std::string ColliderFileName(const std::string& name) {
    return name + "_Collider.json";
}

}  // namespace shapes
