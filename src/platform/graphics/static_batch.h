#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/graphics/mesh_data.h"
#include "platform/graphics/render_device.h"

namespace Platform {

// The static renderers' geometry merged in world space, one mesh per combination of texture and
// shadow flags, with the material colours baked into the vertices. Each frame the render stage lists
// the static parts it would draw; the merged meshes are built again only when that list differs
// from the last frame's (a part moved, changed colour, came or went).
class StaticBatch {
public:
    struct Group {
        DeviceMesh mesh = 0;
        std::uint32_t indexCount = 0;
        DeviceTexture texture = 0;
        bool receivesShadows = true;
        bool castsShadows = true;
    };

    explicit StaticBatch(RenderDevice& device) : device_(device) {}
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    void begin();
    // One sub-mesh of a static renderer; `mesh` must stay alive until end().
    void add(const MeshData& mesh, std::size_t subMesh, const glm::mat4& world, const Color& color,
             DeviceTexture texture, bool receivesShadows, bool castsShadows);
    // Rebuilds the merged meshes when the parts differ from last frame's; true when it did.
    bool end();

    const std::vector<Group>& groups() const { return groups_; }

private:
    struct Part {
        const MeshData* mesh;
        std::uint64_t version;
        std::size_t subMesh;
        glm::mat4 world;
        Color color;
        DeviceTexture texture;
        bool receivesShadows;
        bool castsShadows;
        bool operator==(const Part&) const = default;
    };

    void rebuild();

    RenderDevice& device_;
    std::vector<Part> parts_;
    std::vector<Part> builtParts_;
    std::vector<Group> groups_;
    std::vector<MeshData> merged_; // one per group, kept to reuse their storage
};

} // namespace Platform
