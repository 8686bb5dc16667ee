#include "tools/shapes/FacetedSurface.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace shapes {
namespace {

// Pairs of one face closer than this many steps are neighbours: the six nearest of a
// triangular grid and the four of a square grid, never the next ring (1.41 steps and more).
constexpr double kNeighbourSteps = 1.35;
// Relaxation of the rows fill: rounds, and how close to an edge a ball may come, in steps.
constexpr int kRelaxRounds = 30;
constexpr double kEdgeMargin = 0.45;
// Balls nearer each other than this many steps crowd; the lower-ranked one is left out.
constexpr double kCrowded = 0.7;
// Balls next to each other along an edge touch up to this many steps apart (a short edge's
// single step can be longer than the face's reach).
constexpr double kEdgeReach = 1.5;
// Grid points nearer an edge than this many steps are left out (the edge has its own balls).
constexpr double kRowMargin = 0.6;

glm::dvec3 faceNormal(const std::vector<glm::dvec3>& v, const std::vector<int>& face) {
    glm::dvec3 n(0.0);
    for (std::size_t i = 0; i < face.size(); ++i) {
        const glm::dvec3& a = v[std::size_t(face[i])];
        const glm::dvec3& b = v[std::size_t(face[(i + 1) % face.size()])];
        n += glm::dvec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return glm::normalize(n);
}

glm::dvec3 faceCentroid(const std::vector<glm::dvec3>& v, const std::vector<int>& face) {
    glm::dvec3 c(0.0);
    for (int i : face) c += v[std::size_t(i)];
    return c / double(face.size());
}

class FacetSampler {
public:
    FacetSampler(const FacetedSurface& surface, const FacetSampling& sampling)
        : surface_(surface), sampling_(sampling), vertexBall_(surface.vertices.size(), -1) {}

    BallSurface Run() {
        for (const std::vector<int>& face : surface_.faces) sampleFace(face);
        std::vector<int> kept = thinOut();
        BallSurface balls;
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (kept[i] >= 0) balls.AddBall(points_[i]);
        for (const FaceBalls& face : faces_) connect(face, kept, balls);
        return balls;
    }

private:
    enum class Kind { Corner, Edge, Inside };
    struct FaceBalls {
        std::vector<int> boundary;  // round the edge, in order
        std::vector<int> all;       // boundary, then inside
        double reach;               // model units
    };

    glm::dvec3 corner(int i) const { return surface_.vertices[std::size_t(i)]; }

    int addPoint(glm::dvec3 position, Kind kind) {
        points_.push_back(position);
        kinds_.push_back(kind);
        return int(points_.size() - 1);
    }

    int ballAtCorner(int i) {
        int& ball = vertexBall_[std::size_t(i)];
        if (ball < 0) ball = addPoint(corner(i), Kind::Corner);
        return ball;
    }

    // Where several edges leave one corner at narrow angles, or faces fold sharply, their first
    // balls crowd each other. The new number of every point, or -1 where it is left out because
    // a ball of higher rank (corner, then edge, then inside) sits nearer than the crowding limit.
    std::vector<int> thinOut() const {
        const double limit = kCrowded * sampling_.spacing;
        std::vector<int> order(points_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return kinds_[std::size_t(a)] < kinds_[std::size_t(b)]; });
        std::map<std::array<long, 3>, std::vector<int>> cells;
        auto cellOf = [&](glm::dvec3 p) {
            glm::dvec3 c = glm::floor(p / limit);
            return std::array<long, 3>{long(c.x), long(c.y), long(c.z)};
        };
        std::vector<char> keep(points_.size(), 0);
        for (int i : order) {
            const glm::dvec3 p = points_[std::size_t(i)];
            const std::array<long, 3> c = cellOf(p);
            bool crowded = false;
            for (long dx = -1; dx <= 1 && !crowded; ++dx)
                for (long dy = -1; dy <= 1 && !crowded; ++dy)
                    for (long dz = -1; dz <= 1 && !crowded; ++dz) {
                        auto found = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                        if (found == cells.end()) continue;
                        for (int other : found->second)
                            if (glm::length(points_[std::size_t(other)] - p) < limit) crowded = true;
                    }
            if (crowded && kinds_[std::size_t(i)] != Kind::Corner) continue;
            keep[std::size_t(i)] = 1;
            cells[c].push_back(i);
        }
        std::vector<int> number(points_.size(), -1);
        int next = 0;
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (keep[i]) number[i] = next++;
        return number;
    }

    // Neighbours within one face: balls within its reach, and the balls next to each other
    // along its edge unless one was left out between them.
    void connect(const FaceBalls& face, const std::vector<int>& number, BallSurface& balls) const {
        std::vector<int> all;
        for (int i : face.all)
            if (number[std::size_t(i)] >= 0) all.push_back(i);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                if (glm::length(points_[std::size_t(all[i])] - points_[std::size_t(all[j])]) <= face.reach)
                    balls.Connect(number[std::size_t(all[i])], number[std::size_t(all[j])]);
        const std::size_t n = face.boundary.size();
        for (std::size_t i = 0; i < n; ++i) {
            int a = face.boundary[i], b = face.boundary[(i + 1) % n];
            if (number[std::size_t(a)] >= 0 && number[std::size_t(b)] >= 0 &&
                glm::length(points_[std::size_t(a)] - points_[std::size_t(b)]) <= kEdgeReach * sampling_.spacing)
                balls.Connect(number[std::size_t(a)], number[std::size_t(b)]);
        }
    }

    // The balls of the edge from corner a to corner b, both ends included; made once per edge,
    // so both faces of an edge share its balls.
    std::vector<int> edgeBalls(int a, int b) {
        auto key = std::minmax(a, b);
        auto found = edges_.find(key);
        if (found == edges_.end()) {
            glm::dvec3 from = corner(key.first), to = corner(key.second);
            int steps = sampling_.edgeCount > 0
                            ? sampling_.edgeCount
                            : std::max(1, int(std::lround(glm::length(to - from) / sampling_.spacing)));
            std::vector<int> list{ballAtCorner(key.first)};
            for (int s = 1; s < steps; ++s) list.push_back(addPoint(glm::mix(from, to, double(s) / steps), Kind::Edge));
            list.push_back(ballAtCorner(key.second));
            found = edges_.emplace(key, std::move(list)).first;
        }
        std::vector<int> list = found->second;
        if (key.first != a) std::reverse(list.begin(), list.end());
        return list;
    }

    void sampleFace(const std::vector<int>& face) {
        const std::size_t k = face.size();
        std::vector<std::vector<int>> sides(k);
        std::vector<int> steps(k);
        double longestStep = 0.0, shortestStep = 1e300;
        std::vector<int> boundary;
        for (std::size_t i = 0; i < k; ++i) {
            sides[i] = edgeBalls(face[i], face[(i + 1) % k]);
            steps[i] = int(sides[i].size()) - 1;
            const double step = glm::length(corner(face[(i + 1) % k]) - corner(face[i])) / steps[i];
            longestStep = std::max(longestStep, step);
            shortestStep = std::min(shortestStep, step);
            boundary.insert(boundary.end(), sides[i].begin(), sides[i].end() - 1);
        }
        std::vector<int> interior;
        // A grid's neighbours are its next points along its lines, never across a cell.
        double reach = std::max(kNeighbourSteps * shortestStep, 1.01 * longestStep);
        if (k == 3 && steps[0] == steps[1] && steps[1] == steps[2]) {
            const int n = steps[0];
            glm::dvec3 a = corner(face[0]), ab = corner(face[1]) - a, ac = corner(face[2]) - a;
            for (int i = 1; i < n; ++i)
                for (int j = 1; i + j < n; ++j)
                    interior.push_back(addPoint(a + ab * (double(i) / n) + ac * (double(j) / n), Kind::Inside));
        } else if (k == 4 && steps[0] == steps[2] && steps[1] == steps[3]) {
            glm::dvec3 a = corner(face[0]), b = corner(face[1]), c = corner(face[2]), d = corner(face[3]);
            for (int i = 1; i < steps[0]; ++i) {
                double s = double(i) / steps[0];
                for (int j = 1; j < steps[1]; ++j)
                    interior.push_back(
                        addPoint(glm::mix(glm::mix(a, b, s), glm::mix(d, c, s), double(j) / steps[1]), Kind::Inside));
            }
        } else {
            interior = fillRows(face, boundary);
            reach = kNeighbourSteps * sampling_.spacing;
        }
        FaceBalls record{boundary, boundary, reach};
        record.all.insert(record.all.end(), interior.begin(), interior.end());
        faces_.push_back(std::move(record));
    }

    // Rows of balls parallel to the face's first edge, one grid step high and evenly spread
    // along their length, then pushed apart where they crowd the edges' balls.
    std::vector<int> fillRows(const std::vector<int>& face, const std::vector<int>& boundary) {
        const double d = sampling_.spacing;
        const glm::dvec3 origin = corner(face[0]);
        const glm::dvec3 u = glm::normalize(corner(face[1]) - origin);
        glm::dvec3 v = glm::normalize(glm::cross(faceNormal(surface_.vertices, face), u));
        if (glm::dot(v, faceCentroid(surface_.vertices, face) - origin) < 0.0) v = -v;
        auto flat = [&](glm::dvec3 p) { return glm::dvec2(glm::dot(p - origin, u), glm::dot(p - origin, v)); };

        std::vector<glm::dvec2> polygon;
        for (int c : face) polygon.push_back(flat(corner(c)));
        glm::dvec2 centre(0.0);
        for (const glm::dvec2& q : polygon) centre += q;
        centre /= double(polygon.size());
        double height = 0.0;
        for (const glm::dvec2& q : polygon) height = std::max(height, q.y);

        // Inward edge normals, for keeping balls off the edges.
        std::vector<glm::dvec2> inward(polygon.size());
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            glm::dvec2 e = polygon[(i + 1) % polygon.size()] - polygon[i];
            glm::dvec2 n = glm::normalize(glm::dvec2(-e.y, e.x));
            inward[i] = glm::dot(centre - polygon[i], n) < 0.0 ? -n : n;
        }
        // A triangular grid with rows parallel to the first edge, every other row shifted half a
        // step, the row height stretched to fit whole rows between the edge and the far corner;
        // the points that come too near an edge are left out.
        std::vector<glm::dvec2> points;
        const int rows = std::max(0, int(std::lround(height / (d * std::sqrt(3.0) * 0.5))) - 1);
        double left = 1e300, right = -1e300;
        for (const glm::dvec2& q : polygon) {
            left = std::min(left, q.x);
            right = std::max(right, q.x);
        }
        for (int r = 1; r <= rows; ++r) {
            const double y = height * r / (rows + 1), shift = (r % 2) * 0.5 * d;
            for (int k = int(std::floor((left - shift) / d)); k * d + shift <= right; ++k) {
                glm::dvec2 q(k * d + shift, y);
                bool clear = true;
                for (std::size_t e = 0; e < polygon.size() && clear; ++e)
                    clear = glm::dot(q - polygon[e], inward[e]) >= kRowMargin * d;
                if (clear) points.push_back(q);
            }
        }
        std::vector<glm::dvec2> fixed;
        for (int b : boundary) fixed.push_back(flat(points_[std::size_t(b)]));
        // Each point is pushed only by those that start within two steps of it: the rounds move
        // points far less than a step, and looking at no others keeps the baker quick.
        std::vector<std::vector<std::size_t>> nearPoints(points.size()), nearFixed(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t j = 0; j < points.size(); ++j)
                if (j != i && glm::length(points[i] - points[j]) < 2.0 * d) nearPoints[i].push_back(j);
            for (std::size_t j = 0; j < fixed.size(); ++j)
                if (glm::length(points[i] - fixed[j]) < 2.0 * d) nearFixed[i].push_back(j);
        }
        std::vector<glm::dvec2> push(points.size());
        for (int round = 0; round < kRelaxRounds; ++round) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                glm::dvec2 force(0.0);
                auto repel = [&](glm::dvec2 other) {
                    glm::dvec2 away = points[i] - other;
                    double r = glm::length(away);
                    if (r < d && r > 1e-12) force += away / r * (d - r) * 0.25;
                };
                for (std::size_t j : nearPoints[i]) repel(points[j]);
                for (std::size_t j : nearFixed[i]) repel(fixed[j]);
                push[i] = force;
            }
            for (std::size_t i = 0; i < points.size(); ++i) {
                points[i] += push[i];
                for (std::size_t e = 0; e < polygon.size(); ++e) {
                    double depth = glm::dot(points[i] - polygon[e], inward[e]);
                    if (depth < kEdgeMargin * d) points[i] += inward[e] * (kEdgeMargin * d - depth);
                }
            }
        }
        std::vector<int> ids;
        for (const glm::dvec2& q : points) ids.push_back(addPoint(origin + u * q.x + v * q.y, Kind::Inside));
        return ids;
    }

    const FacetedSurface& surface_;
    FacetSampling sampling_;
    std::vector<glm::dvec3> points_;
    std::vector<Kind> kinds_;
    std::vector<FaceBalls> faces_;
    std::vector<int> vertexBall_;
    std::map<std::pair<int, int>, std::vector<int>> edges_;
};

}  // namespace

BallSurface SampleFacets(const FacetedSurface& surface, const FacetSampling& sampling) {
    return FacetSampler(surface, sampling).Run();
}

platform::Mesh TriangulateFacets(const FacetedSurface& surface, int cuts,
                                 const std::function<glm::dvec3(glm::dvec3)>& warp) {
    std::vector<glm::dvec3> points;
    std::vector<int> cornerPoint(surface.vertices.size(), -1);
    std::map<std::pair<int, int>, std::vector<int>> edges;
    auto cornerId = [&](int c) {
        if (cornerPoint[std::size_t(c)] < 0) {
            cornerPoint[std::size_t(c)] = int(points.size());
            points.push_back(surface.vertices[std::size_t(c)]);
        }
        return cornerPoint[std::size_t(c)];
    };
    // Points of the edge a -> b at steps 0..cuts, shared by the faces on both sides.
    auto edge = [&](int a, int b) {
        auto key = std::minmax(a, b);
        auto found = edges.find(key);
        if (found == edges.end()) {
            std::vector<int> list{cornerId(key.first)};
            for (int s = 1; s < cuts; ++s) {
                list.push_back(int(points.size()));
                points.push_back(glm::mix(surface.vertices[std::size_t(key.first)],
                                          surface.vertices[std::size_t(key.second)], double(s) / cuts));
            }
            list.push_back(cornerId(key.second));
            found = edges.emplace(key, std::move(list)).first;
        }
        std::vector<int> list = found->second;
        if (key.first != a) std::reverse(list.begin(), list.end());
        return list;
    };
    std::vector<std::uint32_t> indices;
    for (const std::vector<int>& face : surface.faces) {
        if (cuts <= 1 || face.size() != 3) {
            for (std::size_t i = 1; i + 1 < face.size(); ++i)
                for (int c : {face[0], face[i], face[i + 1]}) indices.push_back(std::uint32_t(cornerId(c)));
            continue;
        }
        // Point (i, j) of the face's grid sits at a + (b - a) i / cuts + (c - a) j / cuts.
        const std::vector<int> ab = edge(face[0], face[1]), bc = edge(face[1], face[2]), ac = edge(face[0], face[2]);
        std::map<std::pair<int, int>, int> grid;
        const glm::dvec3 a = surface.vertices[std::size_t(face[0])];
        const glm::dvec3 b = surface.vertices[std::size_t(face[1])] - a, c = surface.vertices[std::size_t(face[2])] - a;
        auto at = [&](int i, int j) {
            if (j == 0) return ab[std::size_t(i)];
            if (i == 0) return ac[std::size_t(j)];
            if (i + j == cuts) return bc[std::size_t(j)];
            auto found = grid.find({i, j});
            if (found != grid.end()) return found->second;
            int id = int(points.size());
            points.push_back(a + b * (double(i) / cuts) + c * (double(j) / cuts));
            grid.emplace(std::make_pair(i, j), id);
            return id;
        };
        for (int i = 0; i < cuts; ++i)
            for (int j = 0; i + j < cuts; ++j) {
                for (int id : {at(i, j), at(i + 1, j), at(i, j + 1)}) indices.push_back(std::uint32_t(id));
                if (i + j + 1 < cuts)
                    for (int id : {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) indices.push_back(std::uint32_t(id));
            }
    }
    platform::Mesh mesh;
    for (const glm::dvec3& p : points) mesh.vertices.push_back(glm::vec3(warp ? warp(p) : p));
    mesh.indices = std::move(indices);
    mesh.RecalculateNormals();
    return mesh;
}

void OrientFacesOutward(FacetedSurface& surface) {
    for (std::vector<int>& face : surface.faces)
        if (glm::dot(faceNormal(surface.vertices, face), faceCentroid(surface.vertices, face)) < 0.0) {
            // Reversed so that the first edge stays first (the rows fill runs along it).
            std::reverse(face.begin(), face.end());
            std::rotate(face.begin(), face.end() - 2, face.end());
        }
}

}  // namespace shapes
