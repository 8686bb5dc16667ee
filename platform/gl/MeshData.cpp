/*
 * Builds box, grid plane and sphere geometry as positions, normals and triangle indices. Each
 * builder adds one normal per position and winds its triangles counter-clockwise as seen from the
 * side the normals point to. MeshPass relies on that winding, because its shader flips the normal
 * on back faces. Nothing here touches GL; the geometry goes into buffers when MeshPass first draws
 * the mesh.
 */
#include <algorithm>
#include <map>
#include <utility>

#include "platform/gl/DrawList.hpp"

namespace platform::gl {

std::shared_ptr<MeshData> MeshData::Box(glm::vec3 size) {
    auto mesh = std::make_shared<MeshData>();
    glm::vec3 h = size * 0.5f;
    // Four corners per face so each face keeps its own flat normal.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // A normal along y needs the x axis here, since its cross product with the y axis would be
        // zero. For n = (1, 0, 0), u is (0, 1, 0), v is (0, 0, 1) and the first corner is (1, -1,
        // -1) * h.
        glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 v = glm::cross(n, u);
        uint32_t base = uint32_t(mesh->positions.size());
        const float su[4] = {-1, 1, 1, -1};
        const float sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            mesh->positions.push_back((n + u * su[i] + v * sv[i]) * h);
            mesh->normals.push_back(n);
        }
        // cross(u, v) = n, so this order winds each face counter-clockwise seen from outside.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    return mesh;
}

std::shared_ptr<MeshData> MeshData::Plane(glm::vec2 size, int cells) {
    auto mesh = std::make_shared<MeshData>();
    if (cells < 1) cells = 1;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            mesh->positions.push_back({(float(x) / cells - 0.5f) * size.x, 0.0f, (float(z) / cells - 0.5f) * size.y});
            mesh->normals.push_back({0, 1, 0});
        }
    uint32_t row = uint32_t(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // A row has one more vertex than it has cells. With cells = 2, row is 3, and the cell
            // at x = 1, z = 1 gets a = 4, b = 5, c = 7, d = 8.
            uint32_t a = uint32_t(z) * row + uint32_t(x), b = a + 1, c = a + row, d = c + 1;
            for (uint32_t i : {a, c, b, b, c, d}) mesh->indices.push_back(i);
        }
    return mesh;
}

std::shared_ptr<MeshData> MeshData::Sphere(float radius, int subdivisions) {
    auto mesh = std::make_shared<MeshData>();
    const float t = (1.0f + 2.2360679f) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                     {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : points) p = glm::normalize(p);
    std::vector<uint32_t> faces = {0, 11, 5, 0, 5, 1, 0, 1, 7, 0, 7, 10, 0, 10, 11, 1, 5, 9, 5, 11, 4,
                                   11, 10, 2, 10, 7, 6, 7, 1, 8, 3, 9, 4, 3, 4, 2, 3, 2, 6, 3, 6, 8,
                                   3, 8, 9, 4, 9, 5, 2, 4, 11, 6, 2, 10, 8, 6, 7, 9, 8, 1};
    // Each round splits every triangle into four: 20, 80, 320 faces over 12, 42, 162 points. Zero
    // or fewer subdivisions leave the plain icosahedron.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            // Neighbouring triangles walk their shared edge in opposite directions; the sorted key
            // lets both find the same midpoint.
            auto key = std::minmax(a, b);
            auto found = middles.find(key);
            if (found != middles.end()) return found->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            uint32_t index = uint32_t(points.size() - 1);
            middles.emplace(key, index);
            return index;
        };
        std::vector<uint32_t> finer;
        for (size_t i = 0; i < faces.size(); i += 3) {
            uint32_t a = faces[i], b = faces[i + 1], c = faces[i + 2];
            uint32_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            // Three corner triangles and the centre one, each wound like the parent.
            for (uint32_t v : {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca}) finer.push_back(v);
        }
        faces = std::move(finer);
    }
    for (const auto& p : points) {
        mesh->positions.push_back(p * radius);
        mesh->normals.push_back(p);
    }
    mesh->indices = std::move(faces);
    return mesh;
}

}  // namespace platform::gl
