/*
 * Answers where any object's rectangle lies, whether or not it has a RectTransform. placementOf
 * takes a RectTransform's or canvas's own placement if there is one; otherwise it lays the object
 * out inside parentAreaOf, which calls placementOf again for a plain parent, so the two climb
 * until something has an area or the screen is reached. Placements worked out for plain objects
 * are not stored, so their revisions are hashed from the inputs: the same inputs give the same
 * revision on the next call.
 */
#include "platform/ui/rect_placement.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include <glm/matrix.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rect_transform.h"

namespace Platform {
namespace {

// A bijective mix (splitmix64's finaliser): placements derived from a parent's get revisions that
// change exactly when the parent's does.
std::uint64_t mix(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ull;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebull;
    value ^= value >> 31;
    return value;
}

// Each value is folded into the running seed, so order counts: swapping x and y gives another
// hash. The bits are hashed, not the number, so 0.0 and -0.0 differ, which at worst causes a
// needless rebuild.
std::uint64_t hashFloats(const float* values, std::size_t count, std::uint64_t seed) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        seed = mix(seed ^ bits);
    }
    return seed;
}

// The screen as the parent of a tree under no canvas: one canvas unit per pixel.
const RectPlacement& screenPlacement() {
    static RectPlacement placement;
    const Screen& screen = Engine::current().screen();
    const glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Revision 0 forces the first fill even if the screen is 0x0 and so equals the default size.
    // Afterwards a new revision is drawn only on a resize; drawing one per call would make
    // everything below look changed.
    if (placement.revision == 0 || placement.size != size) {
        placement = areaAtOrigin(size);
    }
    return placement;
}

} // namespace

glm::vec2 RectPlacement::toCanvas(glm::vec2 local) const {
    return glm::vec2(localToCanvas * glm::vec3(local, 1.0f));
}

std::array<glm::vec2, 4> RectPlacement::corners() const {
    // The origin is the pivot, so size (100, 40) with pivot (0.5, 0) spans (-50, 0) to (50, 40).
    const glm::vec2 min = -pivot * size;
    const glm::vec2 max = min + size;
    return {toCanvas(min), toCanvas({min.x, max.y}), toCanvas(max), toCanvas({max.x, min.y})};
}

bool RectPlacement::toLocal(glm::vec2 canvasPoint, glm::vec2& local) const {
    const float determinant = glm::determinant(glm::mat2(localToCanvas));
    // Written as a negated comparison so that a NaN determinant is refused too. On false, local is
    // left untouched.
    if (!(std::abs(determinant) > 1e-12f)) {
        return false;
    }
    local = glm::vec2(glm::inverse(localToCanvas) * glm::vec3(canvasPoint, 1.0f));
    return true;
}

Canvas* canvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (Canvas* canvas = o->getComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

const RectPlacement& parentAreaOf(const SceneObject& object, const Surroundings& around,
                                  RectPlacement& scratch) {
    // An own canvas comes first because it fills the screen wherever its object hangs in the tree.
    if (around.ownCanvas != nullptr) {
        return around.ownCanvas->screenArea();
    }
    if (around.parentRect != nullptr) {
        return around.parentRect->placement();
    }
    if (around.parentCanvas != nullptr) {
        return around.parentCanvas->rootPlacement();
    }
    if (const SceneObject* parent = object.parent()) {
        // placementOf returns by value, so the result needs a home that outlives this call: the
        // returned reference is good only while the caller's scratch is.
        scratch = placementOf(*parent);
        return scratch;
    }
    return screenPlacement();
}

RectPlacement placementOf(const SceneObject& object) {
    // Asked before the canvas, so a canvas's object with a RectTransform keeps that component's
    // pivot.
    if (const auto* rect = object.getComponent<RectTransform>()) {
        return rect->placement();
    }
    // Fills the parent's rectangle; the Transform still moves, turns and scales it (a canvas's own
    // object just fills the screen).
    if (const Canvas* ownCanvas = object.getComponent<Canvas>()) {
        return ownCanvas->rootPlacement();
    }
    Surroundings around;
    if (const SceneObject* parent = object.parent()) {
        around.parentRect = parent->getComponent<RectTransform>();
        around.parentCanvas = around.parentRect == nullptr ? parent->getComponent<Canvas>() : nullptr;
    }
    RectPlacement scratch;
    const RectPlacement& parent = parentAreaOf(object, around, scratch);
    const RectInputs inputs = stretchedInputs(object);
    RectPlacement placement = layOut(parent, inputs);
    const float transform[] = {inputs.offset.x, inputs.offset.y, inputs.scale.x,
                               inputs.scale.y,  inputs.xAxis.x,  inputs.xAxis.y};
    // Only the Transform's values and the parent's revision are hashed, since stretchedInputs
    // leaves anchors, pivot and sizes at their constant defaults. If it ever varies those, they
    // must join this array.
    placement.revision = hashFloats(transform, std::size(transform), mix(parent.revision));
    return placement;
}

} // namespace Platform
