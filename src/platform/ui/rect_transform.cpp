/*
 * Keeps one computed placement per rectangle and redoes it when its inputs differ from those it
 * was made with. Each query goes through placement(), which asks the parent's area first, so a
 * change in an ancestor arrives as a new parent revision. Nothing has to notify a rectangle when a
 * field is written.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace Platform {

// The parent is not looked up when the object has its own canvas, as its area would not be used.
Surroundings RectTransform::surroundings() const {
    Surroundings around;
    around.ownCanvas = ownCanvas_.find(object());
    if (around.ownCanvas == nullptr) {
        if (const SceneObject* parent = object().parent()) {
            around.parentRect = parentRect_.find(*parent);
            around.parentCanvas = around.parentRect == nullptr ? parentCanvas_.find(*parent) : nullptr;
        }
    }
    return around;
}

const RectPlacement& RectTransform::placement() const {
    const SceneObject& self = object();
    const Surroundings around = surroundings();
    RectPlacement scratch;
    const RectPlacement& parent = parentAreaOf(self, around, scratch);
    Inputs now;
    now.parentRevision = parent.revision;
    if (around.ownCanvas != nullptr) {
        // A canvas fills the screen whatever its fields say; only its pivot counts.
        now.rect.pivot = pivot;
    } else {
        now.rect.anchorMin = anchorMin;
        now.rect.anchorMax = anchorMax;
        now.rect.pivot = pivot;
        now.rect.sizeDelta = sizeDelta;
        now.rect.anchoredPosition = anchoredPosition_;
        readTransform(self.transform(), now.rect);
    }
    // placed_ keeps the first call from trusting inputs_ and placement_ while they still hold
    // their defaults.
    if (placed_ && now == inputs_) {
        return placement_;
    }
    inputs_ = now;
    placed_ = true;
    placement_ = layOut(parent, now.rect);
    // Drawn after layOut, which leaves the revision at 0. Children compare this number and not the
    // matrix, so without it they would keep their old placement.
    placement_.revision = nextPlacementRevision();
    return placement_;
}

glm::vec2 RectTransform::size() const {
    return placement().size;
}

void RectTransform::setSize(glm::vec2 size) {
    // The size is the anchors' region plus sizeDelta, so adding the difference is enough: a size
    // of 120 with sizeDelta 20, set to 150, gives sizeDelta 50.
    sizeDelta += size - placement().size;
}

Rect RectTransform::rect() const {
    const RectPlacement& placed = placement();
    const glm::vec2 min = -placed.pivot * placed.size;
    return {min.x, min.y, placed.size.x, placed.size.y};
}

std::array<glm::vec2, 4> RectTransform::canvasCorners() const {
    return placement().corners();
}

Canvas* RectTransform::canvas() const {
    const Surroundings around = surroundings();
    if (around.ownCanvas != nullptr) {
        return around.ownCanvas;
    }
    if (around.parentRect != nullptr) {
        return around.parentRect->canvas();
    }
    if (around.parentCanvas != nullptr) {
        return around.parentCanvas;
    }
    // A parent with neither component ends the chain of kept lookups, so the rest of the way up is
    // searched object by object.
    return object().parent() != nullptr ? canvasOf(*object().parent()) : nullptr;
}

} // namespace Platform
