#pragma once

#include <glm/vec2.hpp>

#include "platform/animation/tween_targets.h"
#include "platform/core/component.h"
#include "platform/graphics/color.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/graphic_geometry.h"
#include "platform/ui/rect_placement.h"

namespace Platform {

template <class T> class FieldList;
class Canvas;
class RectTransform;

// Something drawn on the interface canvas: the base of images and texts. A raycast target takes
// pointer presses; other graphics let them through to what lies below. A plain Graphic draws
// nothing and still catches presses over its rectangle.
class Graphic : public Component, public ColourTarget {
public:
    Color color = whiteColor;
    bool raycastTarget = true;

    glm::vec4 colour() const override { return color; }
    void setColour(const glm::vec4& colour) override { color = colour; }

    // Whether a screen point (pixels, origin bottom-left) falls on this graphic's rectangle.
    virtual bool hitTest(glm::vec2 screenPoint) const;
    // The nearest enclosing canvas, enabled or not.
    Canvas* canvas() const;

    // A button's state colour, multiplied into color when drawn; white by default.
    const Color& stateTint() const { return stateTint_; }
    void setStateTint(const Color& tint) { stateTint_ = tint; }

    // The quads to draw, in canvas units, rebuilt only when something they depend on changed.
    // groupAlpha is the product of the InputGroup alphas above.
    const GraphicGeometry& geometry(const GeometryContext& context, float groupAlpha);

    static void describeFields(FieldList<Graphic>& fields);

protected:
    // Where the graphic's rectangle lies now.
    RectPlacement currentPlacement() const;

    // Fills out with this graphic's quads for the given final colour, in rectangle-local units
    // (origin at the pivot); the base takes them onto the canvas. Called when colour, placement or
    // isGeometryStale() say that the last quads no longer hold.
    virtual void buildGeometry(GraphicGeometry& /*out*/, const GeometryContext& /*context*/,
                               const RectPlacement& /*placement*/, const Color& /*colour*/) {}
    // Inputs of buildGeometry the base does not track (a sprite, a fill amount, a text).
    virtual bool isGeometryStale(const GeometryContext& /*context*/) const { return false; }

private:
    ComponentLookup<RectTransform> rect_;
    Color stateTint_ = whiteColor;
    GraphicGeometry geometry_;
    Color builtColour_{-1.0f};
    std::uint64_t builtPlacement_ = 0;
    float builtScale_ = 0.0f;
};

} // namespace Platform
