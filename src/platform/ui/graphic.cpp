/*
 * Finds a graphic's place and canvas, tests points against its rectangle, and keeps its quads
 * until an input changes. Both lookups prefer the object's own RectTransform and otherwise search
 * from the object.
 */
#include "platform/ui/graphic.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

// Versions are unique across every graphic, so a canvas can tell a rebuilt graphic from a new one.
std::uint64_t nextGeometryVersion() {
    static std::uint64_t last = 0;
    // Starts at 1, which leaves 0 to mean never built.
    return ++last;
}

} // namespace

RectPlacement Graphic::currentPlacement() const {
    if (const RectTransform* rect = rect_.find(object())) {
        return rect->placement();
    }
    return placementOf(object());
}

bool Graphic::hitTest(glm::vec2 screenPoint) const {
    const Canvas* own = canvas();
    const float scale = own != nullptr ? own->scaleFactor() : 1.0f;
    const RectPlacement placement = currentPlacement();
    glm::vec2 local;
    // Pixels become canvas units first: 300 pixels at scale 1.5 are 200 units.
    if (!placement.toLocal(screenPoint / scale, local)) {
        return false;
    }
    // The local origin is the pivot: size 200 by 100 with a centred pivot spans -100 to 100 and
    // -50 to 50, edges included.
    const glm::vec2 min = -placement.pivot * placement.size;
    const glm::vec2 max = min + placement.size;
    return local.x >= min.x && local.y >= min.y && local.x <= max.x && local.y <= max.y;
}

Canvas* Graphic::canvas() const {
    if (const RectTransform* rect = rect_.find(object())) {
        return rect->canvas();
    }
    return canvasOf(object());
}

const GraphicGeometry& Graphic::geometry(const GeometryContext& context, float groupAlpha) {
    // Tint and group alpha are folded in before the comparison, so a change in either rebuilds the
    // quads.
    Color colour = color * stateTint_;
    colour.w *= groupAlpha;
    const RectPlacement placement = currentPlacement();
    if (geometry_.version != 0 && colour == builtColour_ && placement.revision == builtPlacement_ &&
        context.scaleFactor == builtScale_ && !isGeometryStale(context)) {
        return geometry_;
    }
    geometry_.clear();
    buildGeometry(geometry_, context, placement, colour);
    for (UiVertex& vertex : geometry_.vertices) {
        vertex.position = placement.toCanvas(vertex.position);
    }
    geometry_.version = nextGeometryVersion();
    builtColour_ = colour;
    builtPlacement_ = placement.revision;
    builtScale_ = context.scaleFactor;
    return geometry_;
}

} // namespace Platform
