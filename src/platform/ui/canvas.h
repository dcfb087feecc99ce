#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/ui/canvas_graphics.h"
#include "platform/ui/rect_placement.h"

namespace Platform {

template <class T> class FieldList;

// The root of a screen-space interface tree. The canvas fills the screen; its scale factor maps
// canvas units to screen pixels so that a layout made for the reference resolution fits any
// screen. Enabled canvases draw over the 3D scene in sorting order (higher on top, and hit first);
// disabling the component stops its drawing and its hit-testing, its objects stay.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by the width ratio, 1 by the height ratio, between them by their logarithmic blend.
    float matchWidthOrHeight = 0.5f;

    float scaleFactor() const;
    // The screen in canvas units.
    glm::vec2 size() const;
    // The same as an area with its origin at the lower left: what the canvas's own rectangle fills.
    const RectPlacement& screenArea() const;
    // Where the canvas's own object lies when it has no RectTransform: over the whole screen.
    const RectPlacement& rootPlacement() const;
    // The active, enabled graphics it draws, in drawing order (see CanvasContents). The list is
    // this canvas's own: walk it before anything may change the tree.
    const std::vector<CanvasGraphic>& graphics() const { return contents_.collect(*this); }

    // Active, enabled canvases in drawing order: lower sorting orders first; of equal ones, the
    // one enabled earlier first. The list changes when a canvas is enabled or disabled: copy it to
    // walk it while hooks may run.
    static const std::vector<Canvas*>& inDrawingOrder();

    void onEnabled() override;
    void onDisabled() override;

    static void describeFields(FieldList<Canvas>& fields);

private:
    std::uint64_t enabledSequence_ = 0;
    mutable RectPlacement screenArea_;
    mutable RectPlacement rootPlacement_;
    mutable std::uint64_t rootPlacedIn_ = 0;
    mutable CanvasContents contents_;
};

} // namespace Platform
