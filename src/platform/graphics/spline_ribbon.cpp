/*
 * Turns the spline and the fields into a SweptCurve and a RibbonShape, then has them either
 * checked or swept into a mesh for the renderer. onFirstFrame() and the public rebuild() both end
 * in rebuild(bool), whose argument picks between the two. Each failure is logged and leaves the
 * renderer's mesh as it was.
 */
#include "platform/graphics/spline_ribbon.h"

#include "platform/animation/spline.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/ribbon_sweep.h"

namespace Platform {

void SplineRibbon::onFirstFrame() {
    // Nothing draws a run without a renderer (the simulator, the level check): the faults are still
    // reported, but no mesh is made.
    rebuild(Engine::current().stage(StageSlot::Render) != nullptr);
}

void SplineRibbon::rebuild() {
    rebuild(true);
}

void SplineRibbon::rebuild(bool makeMesh) {
    const std::string where = "SplineRibbon on " + object().path() + ": ";
    const Spline* curve = spline ? spline.get() : getComponent<Spline>();
    if (curve == nullptr) {
        Log::error(where + "no Spline referenced nor on this object");
        return;
    }
    // Looked up even when no mesh is to be made, so that a missing renderer is reported then too.
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (renderer == nullptr) {
        Log::error(where + "no MeshRenderer on this object to draw the sweep");
        return;
    }
    // The lambda holds a bare pointer to the spline, so swept must not outlive this call.
    const SweptCurve swept{[curve](float fraction) { return curve->positionAt(fraction); }, curve->length()};
    // Filled by position: the order must follow RibbonShape's, as swapped floats would still
    // compile.
    const RibbonShape shape{profile,    startFraction, endFraction, spacing,
                            dashLength, gapLength,     capEnds,     uvScale};
    if (!makeMesh) {
        if (Status status = checkRibbon(swept, shape); !status.ok()) {
            Log::error(where + status.error().message);
        }
        return;
    }
    auto mesh = sweepRibbon(swept, shape, transform().worldToLocal());
    if (!mesh) {
        Log::error(where + mesh.error().message);
        return;
    }
    renderer->setMesh(std::make_shared<const MeshData>(std::move(mesh).value()));
}

} // namespace Platform
