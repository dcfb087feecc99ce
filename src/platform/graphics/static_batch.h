#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/mesh_data.h"
#include "platform/graphics/render_device.h"

namespace Platform {

// The static renderers' geometry merged in world space, with the material colours baked into the
// vertices: for the scene, one mesh per combination of texture and shadow receiving, its parts front
// to back as seen from the camera when it was built (so that what lies in front hides the rest before
// it is shaded); for the shadow map, one mesh of every part that casts. Each frame the render stage
// lists the static parts it would draw; the merged meshes are built again only when that list
// differs from the last frame's (a part moved, changed colour, came or went).
class StaticBatch {
public:
    struct Group {
        DeviceMesh mesh = 0;
        std::uint32_t indexCount = 0;
        DeviceTexture texture = 0;
        bool receivesShadows = true;
        float reach =
            0.0f; // WorldBox::farthestFrom the eye of its nearest part: its place among opaque draws
    };

    explicit StaticBatch(RenderDevice& device) : device_(device) {}
    ~StaticBatch();
    StaticBatch(const StaticBatch&) = delete;
    StaticBatch& operator=(const StaticBatch&) = delete;

    void begin();
    // One sub-mesh of a static renderer; `mesh` must stay alive until end().
    void add(const MeshData& mesh, std::size_t subMesh, const glm::mat4& world, const Color& color,
             DeviceTexture texture, bool receivesShadows, bool castsShadows);
    // Rebuilds the merged meshes, in the order seen from `eye`, when the parts differ from last
    // frame's; true when it did.
    bool end(const glm::vec3& eye);

    const std::vector<Group>& groups() const { return groups_; }
    // The casting parts in one mesh; indexCount 0 when none casts.
    const Group& casters() const { return casters_; }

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

    void rebuild(const glm::vec3& eye);
    // Merges the parts and uploads them over `group`'s mesh; the device keeps the only copy.
    void merge(const std::vector<const Part*>& parts, Group& group);

    RenderDevice& device_;
    std::vector<Part> parts_;
    std::vector<Part> builtParts_;
    std::vector<Group> groups_;
    Group casters_;
};

} // namespace Platform
