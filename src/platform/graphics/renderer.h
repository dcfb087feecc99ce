#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/frame_stages.h"
#include "platform/core/result.h"
#include "platform/graphics/frame_statistics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/render_device.h"
#include "platform/graphics/render_layer.h"

namespace Platform {

class MeshLibrary;
class Particles;
class TextureLibrary;
class RenderCollector;

struct RendererConfig {
    // Where models/ are found; empty: the folder of the current ContentLibrary.
    std::filesystem::path contentFolder;
    // Where "<name>.png" is looked for, in order: material textures and sprites alike. Empty: the
    // content folder's textures/ and sprites/.
    std::vector<std::filesystem::path> imageFolders;
    int shadowMapSize = 1024; // texels per side; 0 turns shadows off
};

// The image folders of a content folder: its textures/ and sprites/.
std::vector<std::filesystem::path> defaultImageFolders(const std::filesystem::path& contentFolder);

// The render stage of the frame loop: draws the main camera's view of the world through a device.
//
//     auto device = Platform::createGlesRenderDevice();        // GL context current
//     if (!device) { Platform::Log::error(device.error().message); ... }
//     auto& renderer = engine.install(Platform::StageSlot::Render,
//                                     std::make_unique<Platform::Renderer>(std::move(device).value()));
//     engine.runFrame();                                        // renders at stage 9
//     auto pixels = renderer.readPixels();                      // for a screenshot, before swapping
//     SDL_GL_SwapWindow(window);
//
// The drawable size is the engine's Screen (width and height in pixels): keep it up to date on
// resize and on high-DPI displays. Without an active main camera the frame is cleared to black; layers
// (addLayer) still draw their overlay over it.
// Meshes are found by name in the MeshLibrary, images in the configured folders; content faults are
// logged once each, naming the object: an unknown mesh or sprite draws nothing, a missing material
// texture draws untextured. The renderer (and so its device) must go before the GL context does.
class Renderer : public FrameStage {
public:
    explicit Renderer(std::unique_ptr<RenderDevice> device, RendererConfig config = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void run() override;
    // A frame not drawn still moves the particles on by its time.
    void skip() override;

    const FrameStatistics& statistics() const { return statistics_; }
    // The frame rendered last, RGBA, top row first, at the drawable size.
    Result<Image> readPixels() { return device_->readPixels(); }

    RenderDevice& device() { return *device_; }
    MeshLibrary& meshes() { return *meshes_; }
    TextureLibrary& textures() { return *textures_; }
    // Sparks and smoke, drawn with the scene before the layers.
    Particles& particles() { return *particles_; }

    // Adds a layer (the interface, for one); it draws from the next frame on and lives as long as
    // the renderer.
    RenderLayer& addLayer(std::unique_ptr<RenderLayer> layer);

private:
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<RenderCollector> collector_;
    std::unique_ptr<Particles> particles_;
    std::vector<std::unique_ptr<RenderLayer>> layers_;
    LayerDraws layerDraws_;
    FrameStatistics statistics_;
};

} // namespace Platform
