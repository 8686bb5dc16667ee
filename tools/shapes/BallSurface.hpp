#pragma once
// Balls on a shape's surface and which of them touch along it: what one baked shape record
// holds, before it is written out. Authoring code for the shape baker, not the game.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace shapes {

class BallSurface {
public:
    // Adds a ball at `position` (model units) and returns its index.
    int AddBall(glm::dvec3 position);
    // Makes balls `a` and `b` neighbours of each other; a repeat or a == b changes nothing.
    void Connect(int a, int b);

    std::size_t Count() const { return positions_.size(); }
    const std::vector<glm::dvec3>& Positions() const { return positions_; }
    // Ball positions for moving the balls (a warp onto a curved surface); neighbours stay.
    std::vector<glm::dvec3>& MutablePositions() { return positions_; }
    // Neighbour indices of every ball, each list ascending.
    const std::vector<std::vector<int>>& Neighbours() const { return neighbours_; }

    // Moves every ball by `offset` (model units).
    void Translate(glm::dvec3 offset);
    // The same balls renumbered along a Z-order curve over cells of `cell` model units, so that
    // balls with close indices sit close together; neighbour lists follow the new numbers.
    BallSurface ReorderedAlongSurface(double cell) const;

private:
    std::vector<glm::dvec3> positions_;
    std::vector<std::vector<int>> neighbours_;
};

}  // namespace shapes
