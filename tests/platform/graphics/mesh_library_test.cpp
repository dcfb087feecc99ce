/*
 * Checks the meshes a MeshLibrary hands out by name, both the built-in primitives and the models
 * put together from JSON part lists. One helper verifies the triangle winding for either kind. The
 * model tests write JSON into a temporary folder, open a library on it and inspect the resulting
 * buffers or the error text.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/graphics/mesh_library.h"
#include "platform/graphics/primitive_meshes.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// Every triangle's cross(b - a, c - a) must agree with its vertices' normals: the GLES device draws
// front faces by that winding and culls the rest.
void expectFacesOutward(const MeshData& mesh, const std::string& name) {
    // A fatal assertion here leaves only this helper; the calling test carries on with its own
    // checks.
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area. A triangle without area has no
        // direction to compare, so it is passed over.
        if (glm::length(facing) < 1e-9f) {
            continue;
        }
        // Only the sign matters, so the normals are summed, not averaged. For a face towards -z
        // with corners (0,0,0), (0,1,0), (1,0,0) the cross product is (0,0,-1) and the sum
        // (0,0,-3), which gives 3.
        ASSERT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f) << name << " triangle " << i / 3;
    }
}

TEST(MeshLibraryTest, EveryPrimitiveIsOneUnitAcrossCentredAndFacesOutward) {
    struct Case {
        const char* name;
        glm::vec3 size;
    };
    // The plane is flat in y and the quad flat in z, hence the zero sizes.
    const Case cases[] = {{"cube", {1, 1, 1}},     {"sphere", {1, 1, 1}}, {"icosahedron", {1, 1, 1}},
                          {"cylinder", {1, 1, 1}}, {"cone", {1, 1, 1}},   {"plane", {1, 0, 1}},
                          {"quad", {1, 1, 0}}};
    MeshLibrary library;
    for (const Case& c : cases) {
        const auto& found = library.find(c.name);
        ASSERT_TRUE(found.ok()) << c.name;
        const MeshData& mesh = *found.value();
        expectFacesOutward(mesh, c.name);
        for (int axis = 0; axis < 3; ++axis) {
            // Together the two checks pin the bounds: a difference of 1 and a sum of 0 leave only
            // -0.5 to 0.5.
            EXPECT_NEAR(mesh.bounds.max[axis] - mesh.bounds.min[axis], c.size[axis], 1e-5f) << c.name;
            EXPECT_NEAR(mesh.bounds.max[axis] + mesh.bounds.min[axis], 0.0f, 1e-5f) << c.name;
        }
        ASSERT_EQ(mesh.subMeshes.size(), 1u) << c.name;
        EXPECT_EQ(mesh.subMeshes[0].indexCount, mesh.indices.size()) << c.name;
    }
    EXPECT_EQ(library.find("quad").value()->vertices[0].normal, glm::vec3(0, 0, -1))
        << "a quad faces a camera that looks along +z at it";
    // Compares pointers, not contents: the second lookup must return the very same mesh.
    EXPECT_EQ(library.find("cube").value(), library.find("cube").value()) << "loaded once";
}

class ModelFilesTest : public ::testing::Test {
protected:
    // The member folder is initialised before this body runs, so the path is already there to
    // build on.
    ModelFilesTest() { std::filesystem::create_directories(folder / "models"); }
    ~ModelFilesTest() override { std::filesystem::remove_all(folder); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "models" / (name + ".json")) << text;
    }

    std::filesystem::path folder = Testing::makeTemporaryFolder("verkado-models");
};

TEST_F(ModelFilesTest, PartsBecomeSubMeshesByIndexPlacedAndTinted) {
    // The cylinder names no subMesh and is expected in 0, while cube and sphere share 2. That
    // leaves 1 unused, and the file lists the parts in a different order from their sub-meshes.
    write("lamp", R"({"parts": [
        {"mesh": "cube", "subMesh": 2, "position": [0, 1, 0], "tint": "#808080"},
        {"mesh": "cylinder", "scale": [0.1, 1, 0.1], "rotation": [0, 0, 90]},
        {"mesh": "sphere", "subMesh": 2, "position": [0, 2, 0], "scale": [2, 2, 2]}]})");
    MeshLibrary library(folder);
    const auto& found = library.find("lamp");
    ASSERT_TRUE(found.ok()) << found.error().message;
    const MeshData& lamp = *found.value();
    expectFacesOutward(lamp, "lamp");
    ASSERT_EQ(lamp.subMeshes.size(), 3u) << "index 1 stays, empty, so that material 2 colours part 2";
    const MeshData cylinder = makePrimitiveMesh("cylinder");
    EXPECT_EQ(lamp.subMeshes[0].indexCount, cylinder.indices.size());
    EXPECT_EQ(lamp.subMeshes[1].indexCount, 0u);
    // Indices are grouped by sub-mesh, not by the order in the file: the cylinder's come first
    // although the cube is listed before it, and the empty sub-mesh 1 takes no room.
    EXPECT_EQ(lamp.subMeshes[2].firstIndex, cylinder.indices.size());
    EXPECT_EQ(lamp.subMeshes[2].indexCount, lamp.indices.size() - cylinder.indices.size());
    // The cylinder lies along x after its turn; the sphere of radius 1 tops the model at y 3.
    EXPECT_NEAR(lamp.bounds.min.x, -1.0f, 1e-5f);
    EXPECT_NEAR(lamp.bounds.max.y, 3.0f, 1e-5f);
    // Vertices follow the same grouping, so the first one after the cylinder's belongs to the
    // cube.
    const Vertex& cubeVertex = lamp.vertices[cylinder.vertices.size()];
    // Hex 80 is 128, and the tint is that byte over 255 with no gamma conversion. The colour gives
    // no alpha, so w is 1.
    EXPECT_NEAR(cubeVertex.tint.x, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(cubeVertex.tint.w, 1.0f);
    EXPECT_EQ(lamp.vertices.front().tint, whiteColor);
}

TEST_F(ModelFilesTest, ABrokenModelIsAnErrorNamingTheFileAndThePart) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Parts are numbered from 0, so a bad second part is parts[1]. The case with only a short
    // scale also lacks a mesh, yet the scale is what must be reported: a bad field comes before a
    // missing one.
    const Case cases[] = {
        {R"({"parts": []})", "models/bad.json: expected {\"parts\": [...]} with at least one part"},
        {R"({"parts": [{"mesh": "cube"}, {"mesh": "teapot"}]})",
         "models/bad.json: parts[1].mesh: expected one of"},
        {R"({"parts": [{"mesh": "cube", "colour": "#ff0000"}]})",
         "models/bad.json: parts[0].colour: unknown field"},
        {R"({"parts": [{"mesh": "cube", "subMesh": -1}]})",
         "models/bad.json: parts[0].subMesh: expected a sub-mesh"},
        {R"({"parts": [{"scale": [1, 1]}]})",
         "models/bad.json: parts[0].scale: expected an array of 3 numbers"},
        {R"({"parts": [{"position": [0, 0, 0]}]})", "models/bad.json: parts[0].mesh: missing"},
        {R"({"parts": [)", "models/bad.json: parse error"},
    };
    for (const Case& c : cases) {
        write("bad", c.text);
        // A new library for each case, as a library remembers what it loaded and the same file
        // name is rewritten every time.
        MeshLibrary library(folder);
        const auto& found = library.find("bad");
        ASSERT_FALSE(found.ok()) << c.text;
        // Searches for a part of the message, because the temporary folder's path may stand before
        // it and details after it.
        EXPECT_NE(found.error().message.find(c.expected), std::string::npos)
            << c.text << "\n  gave: " << found.error().message;
    }
    MeshLibrary library(folder);
    EXPECT_NE(library.find("absent").error().message.find("models/absent.json"), std::string::npos);
    EXPECT_FALSE(library.find("../../etc/passwd").ok()) << "names stay inside models/";
    EXPECT_FALSE(library.find("../scenes/Level1").ok());
}

} // namespace
