#pragma once

#include <array>
#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/animation/tween_targets.h"
#include "platform/core/component.h"
#include "platform/ui/component_lookup.h"
#include "platform/ui/rect_layout.h"

namespace Platform {

template <class T> class FieldList;
class Canvas;

// A rectangle on an interface canvas: x, y of its lower-left corner relative to the pivot, and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    bool contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Places its object's rectangle inside the parent's: the anchors mark a point or a region of the
// parent (0,0 its lower left, 1,1 its upper right), sizeDelta adds to the region's size, and the
// pivot (0..1 of the own rectangle) sits anchoredPosition away from the anchors' point. The object's
// Transform adds its local position (x, y), its rotation about z and its scale (x, y), all about the
// pivot. Units are canvas units (screen pixels / the canvas's scale factor).
//
// Layout is computed when asked and kept until an input changes: these fields, the Transform, the
// parent's rectangle or the screen.
class RectTransform : public Component, public AnchoredPositionTarget {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const override { return anchoredPosition_; }
    void setAnchoredPosition(const glm::vec2& position) override { anchoredPosition_ = position; }

    // The rectangle's size after anchors; setSize changes sizeDelta so that the size comes out so.
    glm::vec2 size() const;
    void setSize(glm::vec2 size);
    // Relative to the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in the canvas's space (origin bottom-left),
    // through every parent rectangle, scale and rotation.
    std::array<glm::vec2, 4> canvasCorners() const;
    // The nearest enclosing canvas (this object's own included), enabled or not; null outside any.
    Canvas* canvas() const;

    // The computed placement; see rect_placement.h.
    const RectPlacement& placement() const;

    static void describeFields(FieldList<RectTransform>& fields);

private:
    struct Inputs {
        RectInputs rect;
        std::uint64_t parentRevision = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Surroundings surroundings() const;

    glm::vec2 anchoredPosition_{0.0f};
    ComponentLookup<Canvas> ownCanvas_;
    ComponentLookup<RectTransform> parentRect_;
    ComponentLookup<Canvas> parentCanvas_;
    mutable Inputs inputs_;
    mutable RectPlacement placement_;
    mutable bool placed_ = false;
};

} // namespace Platform
