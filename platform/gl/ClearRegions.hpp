#pragma once
// Where a camera pass must clear, worked out on the CPU before it draws. Clearing a large
// framebuffer is a real cost on the software renderer, so a pass clears colour only where the
// water will not paint over it, and depth only on the rows its solid balls can reach. Plain CPU
// work: tests call it without GL. Rows are pixel rows of the viewport, 0 at its bottom.
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/BallPass.hpp"
#include "platform/gl/DrawList.hpp"

namespace platform::gl {

// Rows [first, last) of a viewport; empty when first >= last.
struct RowSpan {
    int first = 0, last = 0;
    bool Empty() const { return first >= last; }
};

// Rows of a viewport `height` pixels high that hold every pixel the impostors of `balls`
// (camera space, as BallPass draws them) can cover under `projection`. All rows when a ball
// reaches behind the eye; none for no balls.
RowSpan BallRows(const std::vector<VisibleBall>& balls, const glm::mat4& projection, int height);

// How many rows, counted from the viewport's bottom, the pass's opaque water covers across the
// whole width of a `width` x `height` viewport, waves included (0 when it covers none, or is
// translucent or tilted).
int WaterCoveredRows(const CameraPass& pass, int width, int height);

// True when no pixel of the impostors of `balls` (camera space, as BallPass draws them) can lie
// behind the pass's water: every water plane lies flat, and both the eye and every impostor stay
// above its highest crest, so the view from the eye to any ball never meets the surface. The
// water may then be painted first, without depth, in one draw, and the balls over it.
bool WaterBelowBalls(const CameraPass& pass, const std::vector<VisibleBall>& balls);

}  // namespace platform::gl
