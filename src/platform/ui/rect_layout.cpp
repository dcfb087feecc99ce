/*
 * Computes placements from plain inputs, with no caching and no lookups. readTransform copies an
 * object's x, y, scale and turn into RectInputs, and layOut combines these with the parent's
 * placement. Callers stamp the revision afterwards, since only they know whether the result counts
 * as new.
 */
#include "platform/ui/rect_layout.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace Platform {

void readTransform(const Transform& transform, RectInputs& inputs) {
    inputs.offset = glm::vec2(transform.localPosition());
    inputs.scale = glm::vec2(transform.localScale());
    // Turning the x axis and dropping z keeps just the turn as seen on the canvas. If the axis
    // ends up pointing along z, its length is near zero, so no turn is assumed instead of dividing
    // by it.
    const glm::vec3 turned = transform.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec2 axis{turned.x, turned.y};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    inputs.xAxis = length > 1e-6f ? axis / length : glm::vec2(1.0f, 0.0f);
}

RectInputs stretchedInputs(const SceneObject& object) {
    RectInputs inputs;
    readTransform(object.transform(), inputs);
    return inputs;
}

// For a parent of size 200x100 with pivot 0.5, parentMin is (-100, -50). Anchors 0 and 1 give low
// (-100, -50) and high (100, 50), so a centred pivot lands on (0, 0) before the offsets.
RectPlacement layOut(const RectPlacement& parent, const RectInputs& inputs) {
    const glm::vec2 parentMin = -parent.pivot * parent.size;
    const glm::vec2 low = parentMin + inputs.anchorMin * parent.size;
    const glm::vec2 high = parentMin + inputs.anchorMax * parent.size;
    const glm::vec2 at = low + (high - low) * inputs.pivot + inputs.anchoredPosition + inputs.offset;
    const glm::vec2 x = inputs.xAxis * inputs.scale.x;
    const glm::vec2 y = glm::vec2(-inputs.xAxis.y, inputs.xAxis.x) * inputs.scale.y;
    const glm::mat3 local{glm::vec3(x, 0.0f), glm::vec3(y, 0.0f), glm::vec3(at, 1.0f)};

    RectPlacement placement;
    placement.localToCanvas = parent.localToCanvas * local;
    placement.size = (high - low) + inputs.sizeDelta;
    placement.pivot = inputs.pivot;
    return placement;
}

RectPlacement areaAtOrigin(glm::vec2 size) {
    RectPlacement placement;
    placement.size = size;
    placement.pivot = glm::vec2(0.0f);
    placement.revision = nextPlacementRevision();
    return placement;
}

// Counting starts at 1, which leaves 0 to mean a placement not yet computed.
std::uint64_t nextPlacementRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace Platform
