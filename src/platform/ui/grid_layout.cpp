/*
 * Arranges a grid's active children that have a RectTransform into rows of equal cells. The inputs
 * are gathered and compared with those last applied, and only a difference leads to new positions.
 * A cell moved by other code therefore stays there until an input changes.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

// Where the block of cells sits in the free space: 0 at the left (top), 1 at the right (bottom).
glm::vec2 alignmentFractions(TextAlignment alignment) {
    // Relies on the enumeration running in rows of three, left to right and top to bottom: index 5
    // gives (1, 0.5), right and middle.
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

} // namespace

void GridLayout::applyLayout() {
    Inputs now{cellSize, spacing, placementOf(object()).size, padding, columns, childAlignment, {}, {}};
    std::vector<RectTransform*> cells;
    for (SceneObject* child : object().children()) {
        if (child->activeSelf()) {
            if (auto* rect = child->getComponent<RectTransform>()) {
                cells.push_back(rect);
                now.children.push_back(rect->handle());
                now.childPivots.push_back(rect->pivot);
            }
        }
    }
    if (everApplied_ && now == applied_) {
        return;
    }
    applied_ = std::move(now);
    everApplied_ = true;
    const auto count = static_cast<int>(cells.size());
    if (count == 0) {
        return;
    }

    const glm::vec2 inner{applied_.size.x - padding.left - padding.right,
                          applied_.size.y - padding.top - padding.bottom};
    int perRow = columns;
    if (perRow <= 0) {
        const float step = cellSize.x + spacing.x;
        // The last cell needs no gap after it, hence the added spacing: width 320, cells of 100
        // and gaps of 10 give 330 / 110 = 3. The small term absorbs rounding just below a whole
        // number.
        perRow = step > 0.0f ? static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / step)) : count;
    }
    // At least one column even when none fits, and no more than there are cells, so alignment
    // measures occupied columns.
    perRow = std::clamp(perRow, 1, count);
    // Rounds up: 7 cells at 3 per row make 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const glm::vec2 block{static_cast<float>(perRow) * cellSize.x +
                              static_cast<float>(perRow - 1) * spacing.x,
                          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const glm::vec2 align = alignmentFractions(childAlignment);
    const glm::vec2 start{padding.left + (inner.x - block.x) * align.x,
                          padding.top + (inner.y - block.y) * align.y};

    for (int i = 0; i < count; ++i) {
        RectTransform& cell = *cells[static_cast<std::size_t>(i)];
        // From the upper left corner of the grid, x to the right and y downwards.
        const glm::vec2 at =
            start +
            glm::vec2(static_cast<float>(i % perRow), static_cast<float>(i / perRow)) * (cellSize + spacing);
        cell.anchorMin = {0.0f, 1.0f};
        cell.anchorMax = {0.0f, 1.0f};
        cell.sizeDelta = cellSize;
        // Anchored y grows upwards, hence the minus, and the pivot is what gets placed: a 100 by
        // 100 cell with a centred pivot at (110, 0) goes to (160, -50).
        cell.setAnchoredPosition(
            {at.x + cellSize.x * cell.pivot.x, -(at.y + cellSize.y * (1.0f - cell.pivot.y))});
    }
}

} // namespace Platform
