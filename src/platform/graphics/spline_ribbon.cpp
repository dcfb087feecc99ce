#include "platform/graphics/spline_ribbon.h"

#include "platform/animation/spline.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/ribbon_sweep.h"

namespace Platform {

void SplineRibbon::onFirstFrame() {
    rebuild();
}

void SplineRibbon::rebuild() {
    const std::string where = "SplineRibbon on " + object().path() + ": ";
    const Spline* curve = spline ? spline.get() : getComponent<Spline>();
    if (curve == nullptr) {
        Log::error(where + "no Spline referenced nor on this object");
        return;
    }
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (renderer == nullptr) {
        Log::error(where + "no MeshRenderer on this object to draw the sweep");
        return;
    }
    const SweptCurve swept{[curve](float fraction) { return curve->positionAt(fraction); }, curve->length()};
    const RibbonShape shape{profile,    startFraction, endFraction, spacing,
                            dashLength, gapLength,     capEnds,     uvScale};
    auto mesh = sweepRibbon(swept, shape, transform().worldToLocal());
    if (!mesh) {
        Log::error(where + mesh.error().message);
        return;
    }
    renderer->setMesh(std::make_shared<const MeshData>(std::move(mesh).value()));
}

} // namespace Platform
