#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/component.h"
#include "platform/text/text_settings.h"

namespace Platform {

template <class T> class FieldList;
class RectTransform;

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void describeFields(FieldList<RectOffset>& fields);
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Places the active child rectangles in rows of cells, left to right and top to bottom, starting
// inside the padding: `columns` per row (0: as many as fit the width), the block of cells aligned
// in the free space by childAlignment. It drives the children's anchors (upper left), sizeDelta
// (the cell size) and anchored positions, and does so again only when the grid, its rectangle or
// its set of active children changed. Children without a RectTransform are left alone.
class GridLayout : public Component {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    RectOffset padding;
    int columns = 0;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    // Places the children now if anything changed since the last time; the interface does this
    // before drawing and before hit-testing, and the grid itself at the end of every frame, so that
    // its children stand in place also where nothing draws or hit-tests (headless, between touches).
    void applyLayout();
    void onLateFrame() override { applyLayout(); }

    static void describeFields(FieldList<GridLayout>& fields);

private:
    struct Inputs {
        glm::vec2 cellSize, spacing, size;
        RectOffset padding;
        int columns;
        TextAlignment childAlignment;
        std::vector<SlotHandle> children;
        std::vector<glm::vec2> childPivots;
        bool operator==(const Inputs&) const = default;
    };

    Inputs applied_{};
    bool everApplied_ = false;
};

} // namespace Platform
