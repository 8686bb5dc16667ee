/*
 * Checks the JSON text form of a mesh in both directions. A box is written, read back and
 * compared, then written again to show that the text is stable. A table of damaged texts then goes
 * through the reader, which must return null and leave a message holding both the resource name
 * and the reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/MeshFile.hpp"

namespace {

using platform::Mesh;

TEST(MeshFile, WrittenMeshReadsBackTheSame) {
    auto box = Mesh::CreateBox({2.0f, 1.0f, 0.5f});
    std::string error;
    // The name is passed in separately: it labels the mesh that is read and any error about it.
    auto read = platform::ReadMeshJson(platform::WriteMeshJson(*box), "box", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->name, "box");
    ASSERT_EQ(read->vertices.size(), box->vertices.size());
    for (std::size_t i = 0; i < box->vertices.size(); ++i)
        EXPECT_LE(glm::length(read->vertices[i] - box->vertices[i]), 1e-4f);
    // Indices must match exactly, while positions may differ by the small tolerance above.
    EXPECT_EQ(read->indices, box->indices);
    // The text carries no normals, since a member beside vertices and triangles is refused, so the
    // reader has to supply one for each vertex itself.
    EXPECT_EQ(read->normals.size(), read->vertices.size());
    EXPECT_NEAR(read->GetBounds().Size().x, 2.0f, 1e-4f);
    // The text of one mesh is always the same (the baked files are compared as text).
    EXPECT_EQ(platform::WriteMeshJson(*read), platform::WriteMeshJson(*box));
}

// Every damage is refused with the resource's name and what is wrong, never a crash.
TEST(MeshFile, MalformedTextsAreRefusedWithTheReason) {
    // Three sound vertices, so the rows that use them are damaged only in what follows. Valid
    // indices are 0 to 2, which makes 3 the first one past the end.
    const std::string vertices = R"("vertices": [[0,0,0],[1,0,0],[0,1,0]])";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"vertices\": [", "not JSON"},
        {"an array", "[]", "exactly"},
        {"triangles missing", "{" + vertices + "}", "exactly"},
        {"an extra member", "{" + vertices + R"(, "triangles": [[0,1,2]], "normals": []})", "exactly"},
        {"vertices not a list", R"({"vertices": 3, "triangles": [[0,1,2]]})", "not an array"},
        {"a vertex of two numbers", R"({"vertices": [[0,0],[1,0,0],[0,1,0]], "triangles": [[0,1,2]]})", "vertex 0"},
        {"a coordinate in words", R"({"vertices": [[0,0,0],[1,"a",0],[0,1,0]], "triangles": [[0,1,2]]})", "vertex 1"},
        {"a coordinate beyond a float", R"({"vertices": [[0,0,0],[1,0,0],[0,1e60,0]], "triangles": [[0,1,2]]})",
         "vertex 2"},
        {"no triangles", "{" + vertices + R"(, "triangles": []})", "no triangles"},
        {"a triangle of two", "{" + vertices + R"(, "triangles": [[0,1]]})", "triangle 0"},
        {"an index past the end", "{" + vertices + R"(, "triangles": [[0,1,2],[0,2,3]]})", "triangle 1"},
        {"a negative index", "{" + vertices + R"(, "triangles": [[0,-1,2]]})", "triangle 0"},
        {"a fractional index", "{" + vertices + R"(, "triangles": [[0,1.5,2]]})", "triangle 0"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the searches
        // below.
        std::string error;
        EXPECT_EQ(platform::ReadMeshJson(c.text, "shapes/Mesh_Test_Collider", error), nullptr) << c.what;
        EXPECT_NE(error.find("shapes/Mesh_Test_Collider"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
