#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/result.h"
#include "platform/graphics/color.h"
#include "platform/graphics/frame_statistics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/mesh_data.h"

namespace Platform {

// Handles of what a device holds; 0 is none.
using DeviceMesh = std::uint32_t;
using DeviceTexture = std::uint32_t;

// One drawn copy of a mesh part: where it stands, its colour (the material's, times any fade) and
// how shiny its material is.
struct InstanceData {
    glm::mat4 model{1.0f};
    Color color = whiteColor;
    float shininess = 0.0f;
};

enum class BlendMode : std::uint8_t { Opaque, Alpha };

// One draw call: a run of indices of a mesh, drawn once for each instance in
// packet.instances[firstInstance .. firstInstance + instanceCount).
struct DrawBatch {
    DeviceMesh mesh = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    DeviceTexture texture = 0; // 0: untextured
    BlendMode blend = BlendMode::Opaque;
    bool lit = true; // sprites are not
    bool receivesShadows = true;
    bool mirrored = false; // the instances' placements mirror them, so their faces wind the other way
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

struct LightSetup {
    glm::vec3 direction{0.0f, -1.0f, 0.0f}; // the way the light travels, normalised
    Color color = whiteColor;               // times intensity
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
    float shadowStrength = 0.0f;          // 0: no shadow pass this frame
    int shadowMapSize = 0;                // texels per side
    glm::mat4 shadowViewProjection{1.0f}; // world to the shadow map's clip space
    glm::mat4 shadowTexture{1.0f};        // world to the map's texture coordinates and depth, 0..1
};

// Everything a device needs to draw one frame, in drawing order. Built by the Renderer, read only
// during render(); its arrays are reused from frame to frame.
struct FramePacket {
    int width = 0; // drawable size in pixels
    int height = 0;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    LightSetup light;
    std::span<const InstanceData> instances;
    std::span<const DrawBatch> shadowCasters; // whole meshes into the shadow map, colour unused
    std::span<const DrawBatch> opaque;
    std::span<const DrawBatch> transparent; // back to front, sorting orders respected
    // The interface over the scene: screen pixels (origin bottom left) through overlayProjection,
    // no depth test, alpha blended, unlit, in the order given.
    glm::mat4 overlayProjection{1.0f};
    std::span<const DrawBatch> overlay;
};

// The server behind the Renderer: the GLES 3 device draws, the null device only counts. Devices are
// made by the app (gles_render_device.h, null_render_device.h) and owned by the Renderer.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual std::string_view name() const = 0;

    // Uploads a mesh (again, under the same handle, when it changed). Never fails: a device that
    // cannot hold it logs why and draws nothing for it.
    virtual DeviceMesh uploadMesh(const MeshData& mesh, DeviceMesh existing = 0) = 0;
    virtual void releaseMesh(DeviceMesh mesh) = 0;
    virtual DeviceTexture uploadTexture(const Image& image) = 0;
    // A coverage mask (one byte a texel, rows from the top; a glyph page) that samples as white with
    // the coverage as alpha, in a quarter of the memory the white RGBA image would take.
    virtual DeviceTexture uploadCoverage(int width, int height, std::span<const std::uint8_t> coverage) = 0;
    virtual void releaseTexture(DeviceTexture texture) = 0;

    // Draws the frame into the current framebuffer and counts what it issued into statistics
    // (drawCalls, shadowDrawCalls, overlayDrawCalls, triangles, instances).
    virtual void render(const FramePacket& packet, FrameStatistics& statistics) = 0;

    // The last frame as drawn, before the app shows it (read before swapping buffers).
    virtual Result<Image> readPixels() = 0;

    // Samples per pixel of the frames drawn from now on (0: none); returns how many the device grants,
    // at most those asked for. A device that cannot multisample grants none.
    virtual int useMultisamples(int) { return 0; }
};

} // namespace Platform
