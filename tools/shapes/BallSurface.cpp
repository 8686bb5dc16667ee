/*
 * Builds a graph of balls and their touching neighbours, and can renumber it so that nearby balls
 * get close indices. Positions and neighbour lists run in parallel by ball index, so AddBall grows
 * both, and Connect expects indices AddBall has returned.
 */
#include "tools/shapes/BallSurface.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace shapes {
namespace {

// Spreads the low 10 bits of `v` to every third bit.
std::uint32_t spreadBits(std::uint32_t v) {
    // Each step doubles the gaps between ever smaller groups of bits: 5 (binary 101) ends as 65,
    // with bits 0 and 6 set.
    v &= 0x3ff;
    v = (v | (v << 16)) & 0x030000ff;
    v = (v | (v << 8)) & 0x0300f00f;
    v = (v | (v << 4)) & 0x030c30c3;
    v = (v | (v << 2)) & 0x09249249;
    return v;
}

// Keeps the list ascending and free of duplicates, which lets Connect be called twice for one
// pair.
void insertSorted(std::vector<int>& list, int value) {
    auto at = std::lower_bound(list.begin(), list.end(), value);
    if (at == list.end() || *at != value) list.insert(at, value);
}

}  // namespace

int BallSurface::AddBall(glm::dvec3 position) {
    positions_.push_back(position);
    neighbours_.emplace_back();
    return int(positions_.size() - 1);
}

void BallSurface::Connect(int a, int b) {
    if (a == b) return;
    insertSorted(neighbours_[std::size_t(a)], b);
    insertSorted(neighbours_[std::size_t(b)], a);
}

void BallSurface::Translate(glm::dvec3 offset) {
    for (glm::dvec3& p : positions_) p += offset;
}

BallSurface BallSurface::ReorderedAlongSurface(double cell) const {
    // Measuring from the lowest corner keeps the cell numbers from going negative before the
    // unsigned cast. Only 10 bits per axis reach the key, so cells 1024 apart on an axis share
    // one.
    glm::dvec3 lo(1e300);
    for (const glm::dvec3& p : positions_) lo = glm::min(lo, p);
    std::vector<std::uint32_t> key(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        glm::dvec3 q = glm::floor((positions_[i] - lo) / cell);
        key[i] =
            spreadBits(std::uint32_t(q.x)) | spreadBits(std::uint32_t(q.y)) << 1 | spreadBits(std::uint32_t(q.z)) << 2;
    }
    std::vector<int> order(positions_.size());
    std::iota(order.begin(), order.end(), 0);
    // Balls in one cell keep a fixed order by their coordinates, so the result never depends
    // on the sort's tie-breaking.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const glm::dvec3 &pa = positions_[std::size_t(a)], &pb = positions_[std::size_t(b)];
        if (key[std::size_t(a)] != key[std::size_t(b)]) return key[std::size_t(a)] < key[std::size_t(b)];
        if (pa.x != pb.x) return pa.x < pb.x;
        if (pa.y != pb.y) return pa.y < pb.y;
        return pa.z < pb.z;
    });
    // The inverse of order: {2, 0, 1} gives {1, 2, 0}, so old ball 2 becomes ball 0.
    std::vector<int> newIndex(positions_.size());
    for (std::size_t i = 0; i < order.size(); ++i) newIndex[std::size_t(order[i])] = int(i);
    BallSurface out;
    for (int old : order) out.AddBall(positions_[std::size_t(old)]);
    for (std::size_t old = 0; old < positions_.size(); ++old)
        for (int other : neighbours_[old]) out.Connect(newIndex[old], newIndex[std::size_t(other)]);
    return out;
}

}  // namespace shapes
