/*
 * Finds where a ray first meets a sphere, box, triangle or capsule, as a parameter t counted in
 * lengths of the ray's direction, along with a unit normal. The sphere and capsule tests share one
 * quadratic solver, and the mesh test runs the triangle test over an index list. Sphere, box and
 * capsule report entries from outside only, so a ray starting inside them misses. RayTouchesBox
 * accepts such a ray, since it only answers whether the box is within reach.
 */
#include "platform/physics/Ray.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Roots of a*t^2 + 2*b*t + c = 0 entered from outside (c > 0 means the origin lies outside).
bool enterQuadric(float a, float b, float c, float& t) {
    // An origin exactly on the surface (c == 0) counts as inside. Refusing a == 0 also keeps the
    // division below defined.
    if (c <= 0.0f || a <= 0.0f) return false;  // inside, or no direction at all
    // b is half the usual linear coefficient, so the factors 4 and 2 drop out. A unit ray aimed at
    // a unit sphere 5 away has a = 1, b = -5, c = 24, so disc = 1 and root = 4.
    float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    // With a above zero, the minus sign picks the smaller root, the entry rather than the exit.
    float root = (-b - std::sqrt(disc)) / a;
    if (root < 0.0f) return false;  // the sphere lies behind the origin
    t = root;
    return true;
}

glm::vec3 closestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Both ends coincide, and dividing by len2 would give NaN.
    if (len2 <= 0.0f) return a;
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

}  // namespace

Ray::Ray(glm::vec3 o, glm::vec3 d) : origin(o), direction(d) {
    float len = glm::length(d);
    // A zero direction stays zero instead of turning into NaN, so Collider::Raycast can test for
    // it.
    if (len > 0.0f) direction = d / len;
}

bool IntersectRaySphere(const Ray& ray, glm::vec3 center, float radius, ShapeHit& hit) {
    glm::vec3 oc = ray.origin - center;
    float t;
    if (!enterQuadric(glm::dot(ray.direction, ray.direction), glm::dot(oc, ray.direction),
                      glm::dot(oc, oc) - radius * radius, t))
        return false;
    hit.t = t;
    hit.normal = glm::normalize(ray.GetPoint(t) - center);
    return true;
}

bool IntersectRayBox(const Ray& ray, glm::vec3 boxMin, glm::vec3 boxMax, ShapeHit& hit) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        if (d == 0.0f) {
            if (o < boxMin[axis] || o > boxMax[axis]) return false;  // parallel and outside the slab
            continue;
        }
        // Where the ray crosses the slab's two planes: for a slab from -1 to 1, o = -3 and d = 1
        // give t0 = 2 and t1 = 4. The ray is in the box while it is in all three slabs, from the
        // latest entry to the earliest exit.
        float t0 = (boxMin[axis] - o) / d, t1 = (boxMax[axis] - o) / d;
        float sign = -1.0f;  // entering through the min face when moving in +axis
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // Strictly greater, so when two slabs are entered at the same t, on an edge, the lower
        // axis gives the normal.
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tNear < 0.0f) return false;  // no direction, or the origin is inside
    hit.t = tNear;
    hit.normal = glm::vec3(0.0f);
    hit.normal[nearAxis] = nearSign;
    return true;
}

bool RayTouchesBox(const Ray& ray, glm::vec3 boxMin, glm::vec3 boxMax, float maxT) {
    // Starting from 0 and maxT instead of infinities clips the test to the ray's reach and lets an
    // origin inside the box pass.
    float tNear = 0.0f, tFar = maxT;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        if (d == 0.0f) {
            if (o < boxMin[axis] || o > boxMax[axis]) return false;
            continue;
        }
        float t0 = (boxMin[axis] - o) / d, t1 = (boxMax[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    return true;
}

bool IntersectRayTriangle(const Ray& ray, glm::vec3 a, glm::vec3 b, glm::vec3 c, ShapeHit& hit) {
    // Moller-Trumbore, without culling either face.
    glm::vec3 e1 = b - a, e2 = c - a;
    glm::vec3 p = glm::cross(ray.direction, e2);
    float det = glm::dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;  // parallel to the plane, or a degenerate triangle
    float inv = 1.0f / det;
    glm::vec3 s = ray.origin - a;
    // u and v are the weights of b and c at the crossing point, and a has the rest, 1 - u - v. The
    // point is in the triangle when none is negative; the edges count as inside.
    float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    glm::vec3 q = glm::cross(s, e1);
    float v = glm::dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) return false;
    glm::vec3 n = glm::normalize(glm::cross(e1, e2));
    // Turned against the ray, so the winding order of the corners does not matter.
    if (glm::dot(n, ray.direction) > 0.0f) n = -n;
    hit.t = t;
    hit.normal = n;
    return true;
}

bool IntersectRayCapsule(const Ray& ray, glm::vec3 p0, glm::vec3 p1, float radius, ShapeHit& hit) {
    if (radius <= 0.0f) return false;
    glm::vec3 inner = closestOnSegment(ray.origin, p0, p1);
    if (glm::dot(ray.origin - inner, ray.origin - inner) <= radius * radius) return false;  // inside

    // The capsule is the union of the open cylinder around the segment and the two end spheres;
    // from outside, the first point entering the union is the first entry into any of them.
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 d = ray.direction;
    glm::vec3 ba = p1 - p0, oa = ray.origin - p0;
    float baba = glm::dot(ba, ba);
    if (baba > 0.0f) {
        float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
        // Components perpendicular to the axis, scaled by |ba|^2.
        float a = baba * glm::dot(d, d) - bard * bard;
        float b = baba * glm::dot(oa, d) - baoa * bard;
        float c = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
        float t;
        // A ray parallel to the axis makes a zero, so the cylinder gives no entry and the end
        // spheres decide.
        if (enterQuadric(a, b, c, t)) {
            // Position along the axis, scaled by baba: 0 at p0, baba at p1. With a segment of
            // length 2, baba is 4 and the middle is at 2. An entry beyond either end lies on the
            // endless cylinder but not on the capsule.
            float y = baoa + t * bard;
            if (y > 0.0f && y < baba) best = t;
        }
    }
    for (glm::vec3 end : {p0, p1}) {
        glm::vec3 oc = ray.origin - end;
        float t;
        if (enterQuadric(glm::dot(d, d), glm::dot(oc, d), glm::dot(oc, oc) - radius * radius, t))
            best = std::min(best, t);
    }
    if (!std::isfinite(best)) return false;
    glm::vec3 point = ray.GetPoint(best);
    hit.t = best;
    // Measured from the nearest axis point, so it is square to the axis on the side and radial on
    // the caps.
    hit.normal = glm::normalize(point - closestOnSegment(point, p0, p1));
    return true;
}

bool IntersectRayTriangles(const Ray& ray, const std::vector<glm::vec3>& vertices,
                           const std::vector<std::uint32_t>& indices, float maxT, ShapeHit& hit,
                           int& triangle) {
    bool found = false;
    float bestT = maxT;
    const std::size_t count = vertices.size();
    // Writing i + 2 on the left leaves out an incomplete last triple and avoids unsigned
    // wrap-around on an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia >= count || ib >= count || ic >= count) continue;  // a damaged index names no vertex
        ShapeHit h;
        // bestT shrinks with each hit, so the nearest one remains. The <= admits a hit at exactly
        // maxT and, of equally near triangles, keeps the later one.
        if (IntersectRayTriangle(ray, vertices[ia], vertices[ib], vertices[ic], h) && h.t <= bestT) {
            bestT = h.t;
            hit = h;
            triangle = int(i / 3);
            found = true;
        }
    }
    return found;
}

}  // namespace platform
