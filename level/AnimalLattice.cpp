/*
 * Turns an animal's boxes into a hollow lattice of ball cells and answers questions about it.
 * BuildAnimalLattice lays unit-spaced points through each box, merges them into one grid and keeps
 * just the cells of the shell. The neighbour functions then walk that shell in a given axis order,
 * and LatticeBallPosition maps a cell to a place around the model's centre, turned about the y
 * axis.
 */
#include "level/AnimalLattice.hpp"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/frame/Random.hpp"

namespace level {

// The range test comes first, as CellIndex needs a cell inside the grid. Hollowed-out inner cells
// count as not in the model.
bool AnimalLattice::IsInModel(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= countX || y >= countY || z >= countZ) return false;
    return modelArray[CellIndex(x, y, z)] != 0;
}

int AnimalLattice::BallCount() const { return int(std::count(modelArray.begin(), modelArray.end(), 1)); }

namespace {

// The n lattice values of one axis of a box, one unit apart and centred on `center`.
std::vector<float> axisValues(float center, float size) {
    // Two more values than the size: size 3 around centre 0 gives n = 5 and the values -2, -1, 0,
    // 1, 2. A size that rounds n to 0 or less gives no values.
    int n = platform::RoundToInt(size + 2.0f);
    std::vector<float> values;
    for (int i = 0; i < n; ++i) values.push_back(center + 0.5f - float(n) / 2.0f + float(i));
    return values;
}

}  // namespace

// Whether the cell and its 26 neighbours are all filled. A cell on the grid's border has
// neighbours outside, so it is not inside and stays in the shell.
bool IsInbox(const AnimalLattice& lattice, const std::vector<char>& filled, int x, int y, int z) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                int cx = x + dx, cy = y + dy, cz = z + dz;
                if (cx < 0 || cy < 0 || cz < 0 || cx >= lattice.countX || cy >= lattice.countY || cz >= lattice.countZ)
                    return false;
                if (!filled[size_t(lattice.CellIndex(cx, cy, cz))]) return false;
            }
    return true;
}

AnimalLattice BuildAnimalLattice(const std::vector<LatticeBox>& boxes, glm::vec3 animalScale) {
    AnimalLattice lattice;
    // Each box's lattice values along x, y and z; every combination of them is a point of the
    // animal's volume. The values of an axis rise, so their first and last bound the box.
    struct BoxValues {
        std::vector<float> axis[3];
    };
    std::vector<BoxValues> values;
    // Start bounds that the first box replaces, provided its lattice values lie between -1000 and
    // 1000.
    glm::vec3 lo(1000.0f), hi(-1000.0f);
    for (const LatticeBox& box : boxes) {
        glm::vec3 size = box.size * 10.0f * animalScale;
        glm::vec3 center = box.center * 10.0f * animalScale;
        BoxValues v{{axisValues(center.x, size.x), axisValues(center.y, size.y), axisValues(center.z, size.z)}};
        if (v.axis[0].empty() || v.axis[1].empty() || v.axis[2].empty()) continue;  // no point at all
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v.axis[k].front());
            hi[k] = std::max(hi[k], v.axis[k].back());
        }
        values.push_back(std::move(v));
    }
    if (values.empty()) return lattice;

    // Both end points are cells, hence the + 1: -2 to 2 makes 5.
    lattice.countX = platform::RoundToInt(hi.x - lo.x) + 1;
    lattice.countY = platform::RoundToInt(hi.y - lo.y) + 1;
    lattice.countZ = platform::RoundToInt(hi.z - lo.z) + 1;
    lattice.orignPos = lo;
    lattice.centerPos = lo + glm::vec3(float(lattice.countX - 1), float(lattice.countY - 1), float(lattice.countZ - 1)) / 2.0f;
    // The largest extent sets the scale, with height counted at 1/1.15: a count of 10 by 10 and a
    // lower height gives 15 / 10 + 0.3 = 1.8.
    lattice.finialScaleNum =
        15.0f / std::max({float(lattice.countX), float(lattice.countZ), float(lattice.countY) / 1.15f}) + 0.3f;

    // Every point marks the cell round(point - orignPos); rounding is per component, so each
    // axis value is rounded once.
    std::vector<char> filled(size_t(lattice.countX) * lattice.countY * lattice.countZ, 0);
    std::vector<int> cell[3];
    for (const BoxValues& v : values) {
        for (int k = 0; k < 3; ++k) {
            cell[k].clear();
            // Boxes can be offset by fractions of a unit; rounding against the shared low corner
            // puts them on one grid, and points that meet in a cell become one ball.
            for (float value : v.axis[k]) cell[k].push_back(platform::RoundToInt(value - lo[k]));
        }
        for (int x : cell[0])
            for (int y : cell[1])
                for (int z : cell[2]) filled[size_t(lattice.CellIndex(x, y, z))] = 1;
    }
    lattice.modelArray.assign(filled.size(), 0);
    for (int x = 0; x < lattice.countX; ++x)
        for (int y = 0; y < lattice.countY; ++y)
            for (int z = 0; z < lattice.countZ; ++z) {
                int i = lattice.CellIndex(x, y, z);
                // Reads filled, not modelArray, so that emptying one cell doesn't expose the next.
                // A solid 5 x 5 x 5 block loses its inner 27 of 125 cells and keeps 98.
                lattice.modelArray[i] = filled[i] && !IsInbox(lattice, filled, x, y, z) ? 1 : 0;
            }
    return lattice;
}

// Places y (axis 1) first when r1 is above 0.8, in the middle above 0.5, else last; r2 picks the
// order of x and z. With even draws that is 20, 30 and 50 percent.
std::array<int, 3> RandomAxisOrder() {
    float r1 = platform::RandomRange(0.0f, 1.0f);
    float r2 = platform::RandomRange(0.0f, 1.0f);
    if (r1 > 0.8f) return r2 > 0.5f ? std::array<int, 3>{1, 0, 2} : std::array<int, 3>{1, 2, 0};
    if (r1 > 0.5f) return r2 > 0.5f ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{2, 1, 0};
    return r2 > 0.5f ? std::array<int, 3>{0, 2, 1} : std::array<int, 3>{2, 0, 1};
}

// Writes at most 3 axes x 2 steps = 6 indices, the lower neighbour of an axis before the upper;
// entries from the returned count on keep their old values.
int LatticeNeighbourCells(const AnimalLattice& lattice, glm::ivec3 cell, std::array<int, 3> axisOrder,
                          std::array<int, 6>& cells) {
    int count = 0;
    for (int axis : axisOrder)
        for (int step : {-1, 1}) {
            glm::ivec3 next = cell;
            next[axis] += step;
            if (lattice.IsInModel(next.x, next.y, next.z)) cells[size_t(count++)] = lattice.CellIndex(next.x, next.y, next.z);
        }
    return count;
}

std::vector<glm::ivec3> LatticeNeighbours(const AnimalLattice& lattice, glm::ivec3 cell, std::array<int, 3> axisOrder) {
    std::vector<glm::ivec3> around;
    for (int axis : axisOrder)
        for (int step : {-1, 1}) {
            glm::ivec3 next = cell;
            next[axis] += step;
            if (lattice.IsInModel(next.x, next.y, next.z)) around.push_back(next);
        }
    return around;
}

// The sine and cosine are worked out once, so one turn can serve many balls.
YawTurn::YawTurn(float angleDegrees) {
    const float a = -glm::radians(angleDegrees);
    cosA = std::cos(a);
    sinA = std::sin(a);
}

glm::vec3 RotateWithYaxis(glm::vec3 p, float rotateAngle) { return YawTurn(rotateAngle).Apply(p); }

glm::vec3 LatticeBallPosition(const AnimalLattice& lattice, glm::ivec3 cell, float spacing, const YawTurn& turn) {
    // Centred before scaling and turning, so the model turns about its own middle: with 5 cells
    // along x, cell 0 lies at -2 spacings and cell 4 at +2 before the turn.
    return turn.Apply((lattice.orignPos + glm::vec3(cell) - lattice.centerPos) * spacing);
}

glm::vec3 LatticeBallPosition(const AnimalLattice& lattice, glm::ivec3 cell, float spacing, float yawDegrees) {
    // fmod drops whole turns and keeps the sign: 725 becomes 5 and -725 becomes -5.
    return LatticeBallPosition(lattice, cell, spacing, YawTurn(std::fmod(yawDegrees, 360.0f)));
}

}  // namespace level
