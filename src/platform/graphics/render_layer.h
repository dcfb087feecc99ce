#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/input.h"
#include "platform/graphics/render_device.h"

namespace Platform {

// A blended 3D draw of a layer: sorted with the scene's other blended parts by sorting order, then
// by the depth of its centre.
struct LayerWorldDraw {
    DrawBatch batch; // its instance range is filled in by the collector
    InstanceData instance;
    glm::vec3 centre{0.0f};
    int sortingOrder = 0;
};

// What layers hand the renderer in one frame. Overlay draws are in screen pixels (origin at the
// bottom left, z ignored), drawn after the 3D scene in the order added, alpha blended.
struct LayerDraws {
    std::vector<LayerWorldDraw> world;
    std::vector<DrawBatch> overlay; // their instance range is filled in by the collector

    void clear() {
        world.clear();
        overlay.clear();
    }
};

// Something the graphics module does not know that draws through the renderer: the interface
// canvases and the world texts. The renderer owns its layers and asks each for its draws once per
// frame, in the order they were added; a layer keeps whatever it uploaded and releases it when it
// goes, which is before the device does.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual void collect(const Screen& screen, LayerDraws& draws) = 0;
};

} // namespace Platform
