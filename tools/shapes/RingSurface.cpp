#include "tools/shapes/RingSurface.hpp"

#include <algorithm>
#include <cmath>

namespace shapes {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Profile points nearer the axis than this are the axis itself (a single ball, a fan's tip).
constexpr double kOnAxis = 1e-9;
// Fine steps per piece for measuring its length.
constexpr int kMeasureSteps = 512;

// Points `count` + 1 along the piece at even arc length, both ends included.
std::vector<glm::dvec2> evenAlong(const ProfilePiece& piece, int count) {
    std::vector<double> length{0.0};
    glm::dvec2 last = piece.at(0.0);
    for (int i = 1; i <= kMeasureSteps; ++i) {
        glm::dvec2 p = piece.at(double(i) / kMeasureSteps);
        length.push_back(length.back() + glm::length(p - last));
        last = p;
    }
    std::vector<glm::dvec2> out;
    for (int s = 0; s <= count; ++s) {
        double want = length.back() * s / count;
        auto at = std::lower_bound(length.begin(), length.end(), want);
        std::size_t i = std::size_t(std::max<std::ptrdiff_t>(1, at - length.begin()));
        i = std::min(i, length.size() - 1);
        double span = length[i] - length[i - 1];
        double f = span > 0.0 ? (want - length[i - 1]) / span : 0.0;
        out.push_back(piece.at((double(i - 1) + f) / kMeasureSteps));
    }
    return out;
}

double pieceLength(const ProfilePiece& piece) {
    double total = 0.0;
    glm::dvec2 last = piece.at(0.0);
    for (int i = 1; i <= kMeasureSteps; ++i) {
        glm::dvec2 p = piece.at(double(i) / kMeasureSteps);
        total += glm::length(p - last);
        last = p;
    }
    return total;
}

// The profile points of all pieces, `stepsOf(piece)` steps per piece, shared ends once.
std::vector<glm::dvec2> profilePoints(const std::vector<ProfilePiece>& profile,
                                      const std::function<int(const ProfilePiece&)>& stepsOf) {
    std::vector<glm::dvec2> points;
    for (const ProfilePiece& piece : profile) {
        std::vector<glm::dvec2> along = evenAlong(piece, stepsOf(piece));
        points.insert(points.end(), along.begin() + (points.empty() ? 0 : 1), along.end());
    }
    return points;
}

glm::dvec3 onRing(glm::dvec2 profile, double angle) {
    return {profile.x * std::cos(angle), profile.y, profile.x * std::sin(angle)};
}

}  // namespace

BallSurface SampleRings(const std::vector<ProfilePiece>& profile, double spacing) {
    // Rings a triangle's height apart, so that with every other ring turned half a step the
    // balls lie as on a triangular grid.
    const double ringStep = spacing * std::sqrt(3.0) * 0.5;
    std::vector<glm::dvec2> points = profilePoints(profile, [&](const ProfilePiece& piece) {
        return std::max(1, int(std::lround(pieceLength(piece) / ringStep)));
    });
    BallSurface balls;
    struct Ring {
        int first, count;
        double offset;  // angle of the first ball, radians
    };
    std::vector<Ring> rings;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const glm::dvec2 p = points[k];
        Ring ring{int(balls.Count()), 1, 0.0};
        if (p.x > kOnAxis) {
            ring.count = std::max(3, int(std::lround(kTwoPi * p.x / spacing)));
            ring.offset = (k % 2) * 0.5 * kTwoPi / ring.count;
        }
        for (int i = 0; i < ring.count; ++i) balls.AddBall(onRing(p, ring.offset + kTwoPi * i / ring.count));
        for (int i = 0; ring.count > 1 && i < ring.count; ++i)
            balls.Connect(ring.first + i, ring.first + (i + 1) % ring.count);
        rings.push_back(ring);
    }
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& a = rings[k];
        const Ring& b = rings[k + 1];
        if (a.count == 1 || b.count == 1) {
            const Ring& tip = a.count == 1 ? a : b;
            const Ring& round = a.count == 1 ? b : a;
            for (int i = 0; i < round.count; ++i) balls.Connect(tip.first, round.first + i);
            continue;
        }
        // Walk both rings round together, always stepping the ring whose next ball comes
        // first; every pair met is an edge of the strip of triangles between them.
        auto angleA = [&](int i) { return a.offset + kTwoPi * i / a.count; };
        double stepB = kTwoPi / b.count;
        int j0 = int(std::lround((angleA(0) - b.offset) / stepB));
        auto angleB = [&](int j) { return b.offset + stepB * (j0 + j); };
        int i = 0, j = 0;
        while (i < a.count || j < b.count) {
            balls.Connect(a.first + i % a.count, b.first + ((j0 + j) % b.count + b.count) % b.count);
            if (i == a.count)
                ++j;
            else if (j == b.count)
                ++i;
            else if (angleA(i + 1) < angleB(j + 1))
                ++i;
            else
                ++j;
        }
    }
    return balls;
}

platform::Mesh TriangulateRings(const std::vector<ProfilePiece>& profile, int segments, double curveStep) {
    std::vector<glm::dvec2> points = profilePoints(profile, [&](const ProfilePiece& piece) {
        return piece.straight ? 1 : std::max(1, int(std::lround(pieceLength(piece) / curveStep)));
    });
    platform::Mesh mesh;
    std::vector<int> first;  // first vertex of each ring; a ring on the axis has one
    for (const glm::dvec2& p : points) {
        first.push_back(int(mesh.vertices.size()));
        int count = p.x > kOnAxis ? segments : 1;
        for (int s = 0; s < count; ++s) mesh.vertices.push_back(glm::vec3(onRing(p, kTwoPi * s / segments)));
    }
    auto add = [&](int a, int b, int c) {
        for (int id : {a, b, c}) mesh.indices.push_back(std::uint32_t(id));
    };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        bool tipA = points[k].x <= kOnAxis, tipB = points[k + 1].x <= kOnAxis;
        if (tipA && tipB) continue;
        for (int s = 0; s < segments; ++s) {
            int t = (s + 1) % segments;
            // Going along the profile then round the axis turns counter-clockwise seen from outside.
            if (tipA)
                add(first[k], first[k + 1] + s, first[k + 1] + t);
            else if (tipB)
                add(first[k] + s, first[k + 1], first[k] + t);
            else {
                add(first[k] + s, first[k + 1] + s, first[k + 1] + t);
                add(first[k] + s, first[k + 1] + t, first[k] + t);
            }
        }
    }
    mesh.RecalculateNormals();
    return mesh;
}

}  // namespace shapes
