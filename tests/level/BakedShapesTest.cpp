/*
 * Bakes the ball shapes once and holds them against two kinds of rule. The committed files must
 * agree with the fresh bake, read back through a strict record reader for the balls and the mesh
 * reader for the collider. The baked data must also be sound in itself: neighbour lists form one
 * symmetric graph, balls keep their spacing and size, and the collider is a closed surface that
 * the balls lie on. The tests share one read-only list of shapes, built before the first of them
 * runs and freed after the last. Two grids of cells, one for triangles and one for balls, keep the
 * distance searches local.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/MeshFile.hpp"
#include "tools/shapes/ShapeCatalogue.hpp"

namespace {

using shapes::BakedShape;

// The collider test uses this as its limit: a ball whose centre is closer to the surface than this
// still cuts through it.
constexpr double kBallRadius = 0.03;  // ball scale 0.06

// A file that cannot be opened gives an empty string, not an error. The readers then refuse the
// empty text, which is why the failure message in the test covers both a missing and a malformed
// file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string shapeFile(const std::string& file) {
    return std::string(BALL_ISLE_CONTENT_DIR) + "/shapes/" + file;
}

// The stored record form, read strictly: one object of exactly "verticeLst" (three numbers a
// ball) and "aroundIndexLst" (whole numbers, one list a ball).
struct StoredRecord {
    // Entry i here and entry i of the lists below belong to the same ball. The reader does not
    // compare the two lengths, so a caller must check them before indexing.
    std::vector<glm::dvec3> vertices;
    std::vector<std::vector<int>> around;
};

std::optional<StoredRecord> readRecord(const std::string& text) {
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // which is not an object, so the next check turns it away.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    // A size of two together with both names present leaves no room for an extra member.
    if (!root.is_object() || root.size() != 2 || !root.contains("verticeLst") || !root.contains("aroundIndexLst"))
        return std::nullopt;
    const nlohmann::json &vertices = root["verticeLst"], &around = root["aroundIndexLst"];
    if (!vertices.is_array() || !around.is_array()) return std::nullopt;
    StoredRecord record;
    for (const nlohmann::json& v : vertices) {
        // Whole numbers and fractions both pass, so 0 is as good as 0.5, but a null or a string
        // refuses the whole record.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return std::nullopt;
        record.vertices.push_back({v[0].get<double>(), v[1].get<double>(), v[2].get<double>()});
    }
    for (const nlohmann::json& list : around) {
        if (!list.is_array()) return std::nullopt;
        std::vector<int> indices;
        for (const nlohmann::json& i : list) {
            // The parser marks a whole number without a sign as unsigned, so 3 passes while -1 and
            // 3.0 are refused.
            if (!i.is_number_unsigned()) return std::nullopt;
            indices.push_back(i.get<int>());
        }
        record.around.push_back(indices);
    }
    return record;
}

// Finds the part of the triangle nearest to p by ruling out regions in turn: corner a, corner b,
// edge ab, corner c, edge ac, edge bc, and last the inside. Each test relies on the earlier ones
// having failed. With a (0,0,0), b (1,0,0), c (0,1,0) and p (0.25,0.25,1), vc and vb are 0.25 and
// va is 0.5, so no edge is chosen and the result is (0.25,0.25,0).
glm::dvec3 closestOnTriangle(glm::dvec3 p, glm::dvec3 a, glm::dvec3 b, glm::dvec3 c) {
    glm::dvec3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    glm::dvec3 bp = p - b;
    double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    double vc = d1 * d4 - d3 * d2;
    // The fraction is how far along ab the foot of p falls. In the same triangle p (0.25,-1,0)
    // gives d1 = 0.25 and d3 = -0.75, so 0.25 / 1 of the way: (0.25,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    glm::dvec3 cp = p - c;
    double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Inside the triangle the three values are the unscaled weights of the corners; dividing by
    // their sum makes the weights add up to 1, so a's share need not be written out.
    double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Distance from points to a triangle mesh, with the triangles sorted into cells so that a
// query looks only at the triangles near it.
class SurfaceDistance {
public:
    // Files each triangle under every cell its bounding box touches, so a large triangle is found
    // from any cell it passes through. A triangle is known by the offset of its first index, hence
    // the steps of three.
    explicit SurfaceDistance(const platform::Mesh& mesh) : mesh_(mesh) {
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            // The bounds start inside out, so the first corner replaces both.
            glm::dvec3 lo(1e300), hi(-1e300);
            for (int k = 0; k < 3; ++k) {
                lo = glm::min(lo, corner(t, k));
                hi = glm::max(hi, corner(t, k));
            }
            std::array<long, 3> a = cell(lo), b = cell(hi);
            for (long x = a[0]; x <= b[0]; ++x)
                for (long y = a[1]; y <= b[1]; ++y)
                    for (long z = a[2]; z <= b[2]; ++z) cells_[{x, y, z}].push_back(t);
        }
    }

    // The distance from `p` to the nearest triangle, or `reach` when none is nearer.
    double Within(glm::dvec3 p, double reach) const {
        // Starting at the reach makes a miss return the reach itself. The tests ask within 0.05
        // and accept less than 0.015 or 0.03, so a point with no triangle near it fails.
        double best = reach;
        // A triangle nearer than the reach has its closest point inside this box, and that point's
        // cell lists the triangle, so no candidate is lost.
        std::array<long, 3> a = cell(p - glm::dvec3(reach)), b = cell(p + glm::dvec3(reach));
        for (long x = a[0]; x <= b[0]; ++x)
            for (long y = a[1]; y <= b[1]; ++y)
                for (long z = a[2]; z <= b[2]; ++z) {
                    auto found = cells_.find({x, y, z});
                    if (found == cells_.end()) continue;
                    // A triangle filed under several cells may be measured more than once, which
                    // does not change the minimum.
                    for (std::size_t t : found->second)
                        best = std::min(
                            best, glm::length(p - closestOnTriangle(p, corner(t, 0), corner(t, 1), corner(t, 2))));
                }
        return best;
    }

private:
    // The size affects speed, not the result. A query with a reach of 0.05 is 0.1 wide and so
    // touches at most two cells along an axis.
    static constexpr double kCell = 0.2;
    glm::dvec3 corner(std::size_t t, int k) const {
        return glm::dvec3(mesh_.vertices[mesh_.indices[t + std::size_t(k)]]);
    }
    // Rounds down instead of towards zero: -0.1 falls in cell -1 and 0.1 in cell 0. Plain
    // truncation would put both in cell 0.
    static std::array<long, 3> cell(glm::dvec3 p) {
        glm::dvec3 c = glm::floor(p / kCell);
        return {long(c.x), long(c.y), long(c.z)};
    }
    // Held by reference, so the mesh must outlive this object and keep its vertices and indices
    // unchanged.
    const platform::Mesh& mesh_;
    std::map<std::array<long, 3>, std::vector<std::size_t>> cells_;
};

// The distance from every ball to its nearest other ball.
std::vector<double> nearestBall(const std::vector<glm::dvec3>& p) {
    // Searching a ball's own cell and the 26 around it surely finds a ball up to 0.15 away. That
    // must stay above the 0.14 the spacing test allows; a nearest ball farther off may be missed,
    // but the value left is then too large and still fails.
    const double cellSize = 0.15;
    std::map<std::array<long, 3>, std::vector<std::size_t>> cells;
    auto cell = [&](glm::dvec3 q) {
        glm::dvec3 c = glm::floor(q / cellSize);
        return std::array<long, 3>{long(c.x), long(c.y), long(c.z)};
    };
    for (std::size_t i = 0; i < p.size(); ++i) cells[cell(p[i])].push_back(i);
    // A ball with nothing in the cells around it keeps this huge value and fails the upper limit
    // on spacing.
    std::vector<double> nearest(p.size(), 1e300);
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::array<long, 3> c = cell(p[i]);
        for (long dx = -1; dx <= 1; ++dx)
            for (long dy = -1; dy <= 1; ++dy)
                for (long dz = -1; dz <= 1; ++dz) {
                    auto found = cells.find({c[0] + dx, c[1] + dy, c[2] + dz});
                    if (found == cells.end()) continue;
                    // Compares indices, not positions, so two balls in the same place still report
                    // a distance of 0.
                    for (std::size_t j : found->second)
                        if (j != i) nearest[i] = std::min(nearest[i], glm::length(p[i] - p[j]));
                }
    }
    return nearest;
}

// Bakes once for the whole suite instead of once per test. The list exists only between the
// suite's set-up and tear-down, and tests get it as const, so none can alter what the next one
// sees.
class BakedShapes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shapes_ = new std::vector<BakedShape>(shapes::BakeAllShapes()); }
    static void TearDownTestSuite() {
        delete shapes_;
        shapes_ = nullptr;
    }
    static const std::vector<BakedShape>& All() { return *shapes_; }

private:
    static std::vector<BakedShape>* shapes_;
};

// A static member that is not inline needs this definition outside the class; null until the suite
// is set up.
std::vector<BakedShape>* BakedShapes::shapes_ = nullptr;

// The position in the list must equal the model type, and each type keeps its name, from which the
// file names are made. Type 8 is the first past the end and must throw.
TEST_F(BakedShapes, AreTheEightModelTypesInOrder) {
    const char* names[] = {"Mesh_Box_Hollow", "Mesh_Diam",        "Mesh_HourGlass", "Mesh_Icosphere",
                           "Mesh_Pyramid",    "Mesh_ReverseCube", "Mesh_Sphere",    "Mesh_Star2"};
    ASSERT_EQ(All().size(), 8u);
    for (int type = 0; type < 8; ++type) {
        EXPECT_EQ(All()[std::size_t(type)].modelType, type);
        EXPECT_EQ(All()[std::size_t(type)].name, names[type]);
    }
    EXPECT_THROW(shapes::BakeShape(8), std::out_of_range);
}

// The committed files are what the baker makes now (rerun tools' shape-baker after a change),
// and in the stored form: exactly the two members, three numbers a ball.
TEST_F(BakedShapes, CommittedFilesAreTheBakersOutput) {
    for (const BakedShape& shape : All()) {
        SCOPED_TRACE(shape.name);
        std::optional<StoredRecord> record = readRecord(readFile(shapeFile(shapes::ModelFileName(shape.name))));
        ASSERT_TRUE(record) << "missing, or not in the stored form";
        // Both lengths are asserted first because the loop indexes the stored lists by the baked
        // ball count.
        ASSERT_EQ(record->vertices.size(), shape.balls.Count());
        ASSERT_EQ(record->around.size(), shape.balls.Count());
        for (std::size_t i = 0; i < shape.balls.Count(); ++i) {
            // Positions get a small tolerance, while the neighbour lists below must agree exactly,
            // including the order of their entries.
            ASSERT_LE(glm::length(record->vertices[i] - shape.balls.Positions()[i]), 1e-4) << "ball " << i;
            ASSERT_EQ(record->around[i], shape.balls.Neighbours()[i]) << "ball " << i;
        }

        std::string error;
        auto collider =
            platform::ReadMeshJson(readFile(shapeFile(shapes::ColliderFileName(shape.name))), shape.name, error);
        ASSERT_TRUE(collider) << error;
        ASSERT_EQ(collider->vertices.size(), shape.collider.vertices.size());
        EXPECT_EQ(collider->indices, shape.collider.indices);
        for (std::size_t i = 0; i < collider->vertices.size(); ++i)
            ASSERT_LE(glm::length(collider->vertices[i] - shape.collider.vertices[i]), 1e-4f) << "vertex " << i;
    }
}

// Valid, never the ball itself, no repeats, both ways, and every ball reachable from ball 0:
// the colouring wave and the group division walk these lists.
TEST_F(BakedShapes, NeighbourListsAreSymmetricAndJoinOnePiece) {
    for (const BakedShape& shape : All()) {
        SCOPED_TRACE(shape.name);
        const auto& around = shape.balls.Neighbours();
        const int count = int(around.size());
        for (int i = 0; i < count; ++i) {
            std::set<int> seen;
            for (int n : around[std::size_t(i)]) {
                // The range check has to come first, since n is used as an index a few lines down.
                ASSERT_TRUE(n >= 0 && n < count && n != i) << "ball " << i << " lists " << n;
                // Inserting into the set reports false for a value already there, which exposes a
                // repeated neighbour.
                ASSERT_TRUE(seen.insert(n).second) << "ball " << i << " lists " << n << " twice";
                const auto& back = around[std::size_t(n)];
                ASSERT_NE(std::find(back.begin(), back.end(), i), back.end()) << n << " does not list " << i;
            }
        }
        // A flood from ball 0. Balls are marked when they are queued, not when they are taken out,
        // so one reached from two sides is counted once. As the links were just shown to run both
        // ways, reaching all from ball 0 means any ball reaches all others.
        std::vector<char> reached(std::size_t(count), 0);
        std::queue<int> open;
        open.push(0);
        reached[0] = 1;
        int total = 1;
        while (!open.empty()) {
            int i = open.front();
            open.pop();
            for (int n : around[std::size_t(i)])
                if (!reached[std::size_t(n)]) {
                    reached[std::size_t(n)] = 1;
                    ++total;
                    open.push(n);
                }
        }
        EXPECT_EQ(total, count) << "the shape falls apart into pieces";
    }
}

// A few hundred to 3000 balls about 0.1 apart, 2 to 3 units across (the camera's view holds
// it as it holds an animal), centred where the rotation holder turns it.
TEST_F(BakedShapes, BallsAreSpacedAndSizedForTheView) {
    for (const BakedShape& shape : All()) {
        SCOPED_TRACE(shape.name);
        const auto& p = shape.balls.Positions();
        EXPECT_GE(p.size(), 200u);
        EXPECT_LE(p.size(), 3000u);
        glm::dvec3 lo(1e300), hi(-1e300);
        for (const glm::dvec3& q : p) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        // The longest side of the box around the ball centres; the balls' own radius is not
        // included.
        const double across = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
        EXPECT_GE(across, 2.0);
        EXPECT_LE(across, 3.0);
        // This is the middle of the bounding box, not the average position, so a shape with more
        // balls on one side can still pass.
        EXPECT_LE(glm::length((lo + hi) * 0.5), 1e-6);
        std::vector<double> nearest = nearestBall(p);
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The lower limit lies above the ball diameter of 0.06, so no two balls overlap.
            ASSERT_GE(nearest[i], 0.07) << "ball " << i << " crowds another";
            ASSERT_LE(nearest[i], 0.14) << "ball " << i << " stands alone";
            // Listed neighbours may be a little farther away than the nearest ball, hence the
            // looser limit of 0.155.
            for (int n : shape.balls.Neighbours()[i])
                ASSERT_LE(glm::length(p[i] - p[std::size_t(n)]), 0.155)
                    << "ball " << i << " and " << n << " are far apart";
        }
    }
}

// Neighbours touch along the surface: the middle of every pair lies on the collider, so no
// pair reaches through the inside or across a fold's gap.
TEST_F(BakedShapes, NeighboursFollowTheSurface) {
    for (const BakedShape& shape : All()) {
        SCOPED_TRACE(shape.name);
        SurfaceDistance surface(shape.collider);
        const auto& p = shape.balls.Positions();
        for (std::size_t i = 0; i < p.size(); ++i)
            for (int n : shape.balls.Neighbours()[i])
                if (std::size_t(n) > i) {
                    // Each pair is measured once, from its lower index. On a curved surface the
                    // middle sinks slightly: balls 0.1 apart on a sphere of radius 1 dip about
                    // 0.001, far below 0.015. A link across a gap has its middle away from the
                    // surface and fails.
                    ASSERT_LT(surface.Within((p[i] + p[std::size_t(n)]) * 0.5, 0.05), 0.015)
                        << "balls " << i << " and " << n << " meet off the surface";
                }
    }
}

// The collider is the surface the balls sit on: every ball centre within one ball radius of it,
// and it is closed and faces outwards, so a tap from any side lands on it.
TEST_F(BakedShapes, ColliderEnclosesTheBalls) {
    for (const BakedShape& shape : All()) {
        SCOPED_TRACE(shape.name);
        SurfaceDistance surface(shape.collider);
        const auto& p = shape.balls.Positions();
        for (std::size_t i = 0; i < p.size(); ++i)
            ASSERT_LT(surface.Within(p[i], 0.05), kBallRadius) << "ball " << i << " is off the collider";

        const auto& index = shape.collider.indices;
        // Counts edges by direction. In a closed mesh with consistent winding each edge is used
        // once each way: triangles 0-1-2 and 2-1-3 share 1-2 and 2-1. Edges are matched by vertex
        // index, so a seam with duplicated vertices would count as open.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        double volume = 0.0;
        for (std::size_t t = 0; t + 2 < index.size(); t += 3) {
            for (int k = 0; k < 3; ++k) ++edges[{index[t + std::size_t(k)], index[t + std::size_t((k + 1) % 3)]}];
            glm::dvec3 a(shape.collider.vertices[index[t]]), b(shape.collider.vertices[index[t + 1]]),
                c(shape.collider.vertices[index[t + 2]]);
            // Adds the signed volume of the tetrahedron between the origin and this triangle.
            // Corners (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two of them gives -1/6.
            // Over a closed surface the sum is the enclosed volume, positive when the triangles
            // face outwards, so the sign means something only once the edge checks below have
            // passed.
            volume += glm::dot(a, glm::cross(b, c)) / 6.0;
        }
        for (const auto& [edge, uses] : edges) {
            ASSERT_EQ(uses, 1) << "edge " << edge.first << "-" << edge.second << " wound twice the same way";
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "edge " << edge.first << "-" << edge.second << " is open";
        }
        EXPECT_GT(volume, 0.0) << "the collider faces inwards";
    }
}

}  // namespace
