#pragma once
// Triangle meshes: what the renderer draws and what mesh colliders pick against.
//
// Local units, right-handed, +y up; front faces wind counter-clockwise seen from outside (the GL
// default), normals point outwards. A mesh is plain data shared by pointer (std::shared_ptr) among
// renderers and colliders; whoever edits the arrays calls MarkChanged() so the bounds follow and the
// renderer knows to upload it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    // Whether `point` lies inside or on the box.
    bool Contains(glm::vec3 point) const;
    // Grows the box to take in `point`.
    void Encapsulate(glm::vec3 point);
    // The box around min and max corners.
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max);
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;       // one per vertex, or empty (then RecalculateNormals)
    std::vector<glm::vec2> uv;            // one per vertex, or empty
    std::vector<std::uint32_t> indices;   // triangles, three indices each

    // The box around every vertex (empty box at the origin for an empty mesh).
    const Bounds& GetBounds() const { return bounds_; }
    // Counts edits; the renderer re-uploads when it differs from the one it drew.
    std::uint32_t Revision() const { return revision_; }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Recomputes the bounds and counts an edit: call after changing the arrays.
    void MarkChanged();
    // Smooth normals from the triangles (area-weighted), then MarkChanged().
    void RecalculateNormals();

    // A box of `size` centred on the origin, flat-shaded faces (24 vertices).
    static std::shared_ptr<Mesh> CreateBox(glm::vec3 size = glm::vec3(1.0f));
    // A flat plane in x-z facing +y, `width` along x and `depth` along z, cut into
    // `segments` x `segments` quads (at least 1).
    static std::shared_ptr<Mesh> CreatePlane(float width = 1.0f, float depth = 1.0f, int segments = 1);
    // A sphere of `radius` with `longitudes` slices round the y axis (at least 3) and `latitudes`
    // stacks from pole to pole (at least 2).
    static std::shared_ptr<Mesh> CreateUVSphere(float radius = 0.5f, int longitudes = 24, int latitudes = 16);
    // A capsule along y, `height` from tip to tip (never less than 2 * radius), `longitudes` slices
    // (at least 3) and `capLatitudes` stacks per half-sphere cap (at least 1).
    static std::shared_ptr<Mesh> CreateCapsule(float radius = 0.5f, float height = 2.0f, int longitudes = 24,
                                               int capLatitudes = 8);
    // A geodesic sphere: an icosahedron whose faces are split in four `subdivisions` times
    // (0 gives 20 triangles, 1 gives 80, 2 gives 320).
    static std::shared_ptr<Mesh> CreateIcosphere(float radius = 0.5f, int subdivisions = 1);

private:
    Bounds bounds_;
    std::uint32_t revision_ = 0;
};

}  // namespace platform
