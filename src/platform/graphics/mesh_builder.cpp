/*
 * Builds up a mesh's vertex, index and sub-mesh lists by appending at their ends. Triangles refer
 * to vertices by the indices addVertex returned, and belong to the sub-mesh open at the time. That
 * sub-mesh's count is only brought up to date when the next one opens or in finish, so finish must
 * come after the last triangle.
 */
#include "platform/graphics/mesh_builder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Platform {

std::uint32_t MeshBuilder::addVertex(const Vertex& vertex) {
    mesh_.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Split along the diagonal from a to c, so both halves keep the winding of the four corners.
void MeshBuilder::addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void MeshBuilder::addFacingTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = mesh_.vertices[a];
    const Vertex& vb = mesh_.vertices[b];
    const Vertex& vc = mesh_.vertices[c];
    const glm::vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
    // The sum of the three normals decides, so corners with differing normals still give one
    // answer; a tie keeps the given order.
    if (glm::dot(facing, va.normal + vb.normal + vc.normal) >= 0.0f) {
        addTriangle(a, b, c);
    } else {
        addTriangle(a, c, b);
    }
}

// The winding comes from right and up alone and the normal is stored unchecked, so it must point
// along cross(up, right): right (1, 0, 0) and up (0, 1, 0) go with normal (0, 0, -1).
void MeshBuilder::addFace(const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& right,
                          const glm::vec3& up) {
    const std::uint32_t a = addVertex({centre - right - up, normal, {0.0f, 0.0f}});
    const std::uint32_t b = addVertex({centre - right + up, normal, {0.0f, 1.0f}});
    const std::uint32_t c = addVertex({centre + right + up, normal, {1.0f, 1.0f}});
    const std::uint32_t d = addVertex({centre + right - up, normal, {1.0f, 0.0f}});
    addQuad(a, b, c, d);
}

void MeshBuilder::openSubMesh(std::size_t index) {
    const auto end = static_cast<std::uint32_t>(mesh_.indices.size());
    assert(mesh_.subMeshes.empty() || index + 1 >= mesh_.subMeshes.size());
    if (!mesh_.subMeshes.empty()) {
        SubMesh& open = mesh_.subMeshes.back();
        open.indexCount = end - open.firstIndex;
    }
    // With sub-mesh 0 holding 6 indices, opening 2 adds 1 and 2, both starting at 6; 1 stays empty
    // and 2 grows. Asking for the last one again adds nothing and leaves it open.
    while (mesh_.subMeshes.size() <= index) {
        mesh_.subMeshes.push_back({end, 0});
    }
}

void MeshBuilder::finish() {
    const auto end = static_cast<std::uint32_t>(mesh_.indices.size());
    if (mesh_.subMeshes.empty()) {
        mesh_.subMeshes.push_back({0, end});
    } else {
        SubMesh& open = mesh_.subMeshes.back();
        open.indexCount = end - open.firstIndex;
    }
    mesh_.finish();
}

void MeshBuilder::append(const MeshData& part, const glm::mat4& placement, const Color& tint) {
    append(part, SubMesh{0, static_cast<std::uint32_t>(part.indices.size())}, placement, tint);
}

void MeshBuilder::append(const MeshData& part, const SubMesh& run, const glm::mat4& placement,
                         const Color& tint) {
    const glm::mat3 linear(placement);
    const float determinant = glm::determinant(linear);
    // A flattened part has no inverse; its normals keep their direction as well as they can.
    const glm::mat3 normals = std::abs(determinant) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    // A mirroring placement turns the faces inside out; swapping two corners turns them back.
    const bool mirrored = determinant < 0.0f;
    constexpr std::uint32_t unmapped = UINT32_MAX;
    // Reset for each call, so a vertex shared within the run is copied once, but one shared by two
    // separately appended runs is copied for each.
    remap_.assign(part.vertices.size(), unmapped);
    const auto mapped = [&](std::uint32_t index) {
        if (remap_[index] == unmapped) {
            const Vertex& vertex = part.vertices[index];
            Vertex placed = vertex;
            placed.position = glm::vec3(placement * glm::vec4(vertex.position, 1.0f));
            const glm::vec3 normal = normals * vertex.normal;
            const float length = glm::length(normal);
            // A normal squashed to nothing, such as (0, 1, 0) under scale (1, 0, 1), keeps its
            // original direction rather than being divided by zero.
            placed.normal = length > 1e-12f ? normal / length : vertex.normal;
            placed.tint = vertex.tint * tint;
            remap_[index] = addVertex(placed);
        }
        return remap_[index];
    };
    // A run reaching past the index list is cut at its end, and a leftover of one or two indices
    // is dropped: 8 indices give two triangles.
    const std::uint32_t end = std::min<std::uint32_t>(run.firstIndex + run.indexCount,
                                                      static_cast<std::uint32_t>(part.indices.size()));
    for (std::uint32_t i = run.firstIndex; i + 3 <= end; i += 3) {
        const std::uint32_t a = mapped(part.indices[i]);
        const std::uint32_t b = mapped(part.indices[i + 1]);
        const std::uint32_t c = mapped(part.indices[i + 2]);
        if (mirrored) {
            addTriangle(a, c, b);
        } else {
            addTriangle(a, b, c);
        }
    }
}

} // namespace Platform
