#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/color.h"

namespace Platform {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    Color tint = whiteColor; // multiplies the material colour; models use it for shading parts
};

// A run of indices drawn with one material of the renderer's array.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Triangles in the mesh's own space. Front faces wind clockwise seen from outside: with +z forward
// the world is left-handed, and the normal is cross(b - a, c - a) pointing out of the surface.
// The version rises with every change, so whoever uploaded the mesh knows when to upload it again.
struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    std::uint64_t version = 0;

    // Recomputes the bounds and bumps the version; call after filling or changing the arrays.
    void finish();
    std::uint32_t triangleCount() const { return static_cast<std::uint32_t>(indices.size() / 3); }
};

} // namespace Platform
