/*
 * Stands in for a graphics device: uploads hand out numbers, releases do nothing, and a frame is
 * only counted. Meshes and textures draw their handles from one shared counter.
 */
#include "platform/graphics/null_render_device.h"

namespace Platform {
namespace {

class NullRenderDevice : public RenderDevice {
public:
    std::string_view name() const override { return "null"; }

    // A mesh uploaded again keeps its handle. The counter is raised before use, so the first
    // handle is 1 and 0 can mean "not uploaded yet".
    DeviceMesh uploadMesh(const MeshData&, DeviceMesh existing) override {
        return existing != 0 ? existing : ++lastHandle_;
    }
    void releaseMesh(DeviceMesh) override {}
    DeviceTexture uploadTexture(const Image&) override { return ++lastHandle_; }
    DeviceTexture uploadCoverage(int, int, std::span<const std::uint8_t>) override { return ++lastHandle_; }
    void releaseTexture(DeviceTexture) override {}

    // Counts what the GLES device would issue: one draw per batch, the shadow pass only when on.
    void render(const FramePacket& packet, FrameStatistics& statistics) override {
        if (packet.light.shadowStrength > 0.0f) {
            statistics.shadowDrawCalls = static_cast<std::uint32_t>(packet.shadowCasters.size());
        }
        // Shadow draws are part of the total. The other counts are added to what the caller passes
        // in, so it must hand over zeroed statistics for a single frame's figures.
        statistics.drawCalls = statistics.shadowDrawCalls;
        for (const auto& pass : {packet.opaque, packet.transparent}) {
            for (const DrawBatch& batch : pass) {
                ++statistics.drawCalls;
                statistics.instances += batch.instanceCount;
                // 36 indices drawn 10 times count as 12 * 10 = 120 triangles.
                statistics.triangles += batch.indexCount / 3 * batch.instanceCount;
            }
        }
        for (const DrawBatch& batch : packet.overlay) {
            ++statistics.drawCalls;
            ++statistics.overlayDrawCalls;
            statistics.triangles += batch.indexCount / 3 * batch.instanceCount;
        }
    }

    Result<Image> readPixels() override { return Error{"the null renderer draws no pixels"}; }

private:
    std::uint32_t lastHandle_ = 0;
};

} // namespace

std::unique_ptr<RenderDevice> createNullRenderDevice() {
    return std::make_unique<NullRenderDevice>();
}

} // namespace Platform
