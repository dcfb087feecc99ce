#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/graphics/mesh_data.h"

namespace Platform {

// Appends geometry to a mesh. Faces are given as MeshData wants them: cross(b - a, c - a) along the
// outward normal.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    std::uint32_t addVertex(const Vertex& vertex);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // a, b, c, d around the face so that cross(b - a, c - a) points out.
    void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // The triangle a, b, c in whichever order faces the way its vertices' normals point.
    void addFacingTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A flat rectangle centred on `centre` seen from outside along -normal with `right` to the
    // right and `up` upwards (half extents), texture coordinates 0..1 as seen from there.
    void addFace(const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& right,
                 const glm::vec3& up);

    // Closes the open sub-mesh and opens sub-mesh `index` at the end of the index list; indices must
    // rise, and skipped ones stay empty so that the material array keeps its meaning.
    void openSubMesh(std::size_t index);
    // Closes the open sub-mesh (a mesh that never opened one gets a single one) and finishes the mesh.
    void finish();

    // Copies another mesh in, placed by `placement`, its vertices tinted; every index of it lands in
    // the open sub-mesh.
    void append(const MeshData& part, const glm::mat4& placement, const Color& tint);
    // The same for one run of the other mesh's indices, with only the vertices that run uses.
    void append(const MeshData& part, const SubMesh& run, const glm::mat4& placement, const Color& tint);

private:
    MeshData& mesh_;
    std::vector<std::uint32_t> remap_; // the other mesh's vertex -> ours, for the run being copied
};

} // namespace Platform
