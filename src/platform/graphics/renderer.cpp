/*
 * Turns the current world into one drawn frame. Particles and then the layers write their draws
 * into one shared list, the collector makes a packet from it, and the device renders that packet.
 * The constructor also settles where images are looked for, from the configuration or the current
 * content library.
 */
#include "platform/graphics/renderer.h"

#include <time.h>

#include "platform/content/content_library.h"
#include "platform/core/engine.h"
#include "platform/graphics/mesh_library.h"
#include "platform/graphics/particles.h"
#include "platform/graphics/render_collector.h"
#include "platform/graphics/texture_library.h"

namespace Platform {
namespace {

std::vector<std::filesystem::path> imageFoldersOf(const RendererConfig& config) {
    if (!config.imageFolders.empty()) {
        return config.imageFolders;
    }
    // Explicit image folders win, then the configured content folder, then the current library's;
    // with none of them the list stays empty.
    std::filesystem::path content = config.contentFolder;
    if (content.empty() && ContentLibrary::exists()) {
        content = ContentLibrary::current().folder();
    }
    return defaultImageFolders(content);
}

// CPU time of this thread: what submission costs here, not the time spent waiting for a GPU (or
// for a software rasteriser's own threads) to catch up.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

} // namespace

std::vector<std::filesystem::path> defaultImageFolders(const std::filesystem::path& contentFolder) {
    if (contentFolder.empty()) {
        return {};
    }
    return {contentFolder / "textures", contentFolder / "sprites"};
}

// Members are built in the order the header declares them, which matters because the collector and
// the particles take references to the device and libraries built before them.
Renderer::Renderer(std::unique_ptr<RenderDevice> device, RendererConfig config)
    : device_(std::move(device)), meshes_(std::make_unique<MeshLibrary>(config.contentFolder)),
      textures_(std::make_unique<TextureLibrary>(*device_, imageFoldersOf(config))),
      collector_(std::make_unique<RenderCollector>(*device_, *meshes_, *textures_, config.shadowMapSize)),
      particles_(std::make_unique<Particles>(*device_, *textures_)) {}

Renderer::~Renderer() {
    // Everything the device holds goes back to it before the device itself goes.
    layers_.clear();
    particles_.reset();
    collector_.reset();
    textures_.reset();
}

void Renderer::run() {
    const double start = threadCpuMilliseconds();
    FrameStatistics statistics;
    const Screen& screen = Engine::current().screen();
    // The list is a member that is emptied and refilled every frame; without this, last frame's
    // draws would appear again.
    layerDraws_.clear();
    particles_->collect(screen, layerDraws_);
    for (const auto& layer : layers_) {
        layer->collect(screen, layerDraws_);
    }
    const FramePacket& packet = collector_->collect(screen, layerDraws_, statistics);
    device_->render(packet, statistics);
    statistics.submissionMilliseconds = threadCpuMilliseconds() - start;
    // Stored only once the frame is done, so until then statistics() still gives the previous
    // frame's numbers.
    statistics_ = statistics;
}

void Renderer::skip() {
    particles_->stepToNow();
}

RenderLayer& Renderer::addLayer(std::unique_ptr<RenderLayer> layer) {
    // The returned reference survives later additions, since the vector moves only the owning
    // pointers. Adding from inside a layer's collect would break the loop in run().
    layers_.push_back(std::move(layer));
    return *layers_.back();
}

} // namespace Platform
