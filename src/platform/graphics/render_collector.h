#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/input.h"
#include "platform/graphics/frame_statistics.h"
#include "platform/graphics/render_device.h"
#include "platform/graphics/render_layer.h"
#include "platform/graphics/shadow_frustum.h"
#include "platform/graphics/static_batch.h"

namespace Platform {

class Component;
class MeshLibrary;
class MeshRenderer;
class TextureLibrary;
struct Material;

// Turns the registered renderers into the frame's draw calls, as few as the scene allows:
// every (mesh part, texture) pair of the moving renderers is one instanced draw, the static
// renderers are merged by StaticBatch, the shadow pass draws whole meshes, and blended parts and
// sprites are sorted by sorting order, then back to front. Opaque draws, and the instances in each,
// go front to back (by WorldBox::farthestFrom the eye), so that little is shaded only to be hidden. Its
// arrays keep their storage from frame to frame, so a steady scene allocates nothing.
class RenderCollector {
public:
    RenderCollector(RenderDevice& device, MeshLibrary& meshes, TextureLibrary& textures, int shadowMapSize);
    ~RenderCollector();
    RenderCollector(const RenderCollector&) = delete;
    RenderCollector& operator=(const RenderCollector&) = delete;

    // The packet of the main camera's view at the given drawable size, with the layers' draws:
    // their blended 3D parts sorted in with the scene's, their overlay after it. Statistics get the
    // static batch's rebuilds.
    const FramePacket& collect(const Screen& screen, const LayerDraws& layers, FrameStatistics& statistics);

private:
    struct OpaqueKey {
        DeviceTexture texture;
        DeviceMesh mesh;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        bool receivesShadows;
        bool mirrored;
        auto operator<=>(const OpaqueKey&) const = default;
    };
    struct OpaqueItem {
        OpaqueKey key;
        float reach; // WorldBox::farthestFrom the eye
        std::uint32_t instance;
    };
    struct OpaqueDraw {
        float reach; // of its nearest instance
        std::uint32_t sequence;
        DrawBatch batch;
    };
    struct CasterItem {
        DeviceMesh mesh;
        std::uint32_t indexCount;
        bool mirrored;
        std::uint32_t instance;
    };
    struct BlendedItem {
        int sortingOrder;
        float depth; // along the camera's forward
        std::uint32_t sequence;
        DrawBatch batch; // without its instance range
        std::uint32_t instance;
    };
    struct DeviceMeshEntry {
        std::shared_ptr<const MeshData> data;
        DeviceMesh handle = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    void collectMeshes(const glm::vec3& eye, const glm::vec3& forward);
    void collectSprites(const glm::vec3& eye, const glm::vec3& forward);
    void collectLayerParts(const LayerDraws& layers, const glm::vec3& eye, const glm::vec3& forward);
    void buildBatches(const LayerDraws& layers);
    void setUpLight();
    const std::shared_ptr<const MeshData>* meshOf(MeshRenderer& renderer);
    DeviceMesh deviceMeshOf(const std::shared_ptr<const MeshData>& mesh);
    DeviceTexture textureOf(const Material& material, const Component& user);
    // Logs a content fault once, naming the first object it was seen on.
    void report(const Component& user, const std::string& kind, const std::string& fault);
    void releaseUnusedMeshes();

    RenderDevice& device_;
    MeshLibrary& meshes_;
    TextureLibrary& textures_;
    int shadowMapSize_;
    StaticBatch static_;
    DeviceMesh quad_ = 0;
    std::uint64_t frame_ = 0;

    std::vector<InstanceData> collected_;
    std::vector<OpaqueItem> opaqueItems_;
    std::vector<OpaqueDraw> opaqueDraws_;
    std::vector<CasterItem> casterItems_;
    std::vector<BlendedItem> blendedItems_;
    WorldBox casterBox_;
    WorldBox sceneBox_;
    glm::vec3 eye_{0.0f}; // the main camera's, this frame

    std::vector<InstanceData> instances_;
    std::vector<DrawBatch> shadowBatches_;
    std::vector<DrawBatch> opaqueBatches_;
    std::vector<DrawBatch> transparentBatches_;
    std::vector<DrawBatch> overlayBatches_;
    FramePacket packet_;

    std::unordered_map<const MeshData*, DeviceMeshEntry> deviceMeshes_;
    std::set<std::string, std::less<>> reported_;
};

} // namespace Platform
