/*
 * Scales the interface to the screen and keeps the enabled canvases sorted for drawing. The screen
 * area is cached until the size changes, and the root placement until the area's revision changes.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/rect_layout.h"

namespace Platform {
namespace {

std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

float Canvas::scaleFactor() const {
    const Screen& screen = Engine::current().screen();
    if (screen.width <= 0 || screen.height <= 0 || !(referenceResolution.x > 0.0f) ||
        !(referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    // Blending logarithms weighs doubling and halving alike. At 4 times the reference width and
    // the same height, match 0.5 blends 2 and 0 to 1, a factor of 2, where a plain average would
    // give 2.5.
    const float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::size() const {
    const Screen& screen = Engine::current().screen();
    return glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / scaleFactor();
}

const RectPlacement& Canvas::screenArea() const {
    const glm::vec2 now = size();
    if (screenArea_.revision == 0 || screenArea_.size != now) {
        screenArea_ = areaAtOrigin(now);
    }
    return screenArea_;
}

const RectPlacement& Canvas::rootPlacement() const {
    const RectPlacement& screen = screenArea();
    if (rootPlacement_.revision == 0 || rootPlacedIn_ != screen.revision) {
        rootPlacement_ = layOut(screen, RectInputs{});
        rootPlacement_.revision = nextPlacementRevision();
        rootPlacedIn_ = screen.revision;
    }
    return rootPlacement_;
}

// Sorts and returns the shared list itself, so enabling or disabling a canvas while walking it
// changes it.
const std::vector<Canvas*>& Canvas::inDrawingOrder() {
    std::vector<Canvas*>& ordered = enabledCanvases();
    std::sort(ordered.begin(), ordered.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        // std::sort is not stable, so ties need this: among equal orders, the canvas enabled last
        // comes last.
        return a->enabledSequence_ < b->enabledSequence_;
    });
    return ordered;
}

void Canvas::onEnabled() {
    static std::uint64_t lastSequence = 0;
    enabledSequence_ = ++lastSequence;
    enabledCanvases().push_back(this);
}

void Canvas::onDisabled() {
    std::erase(enabledCanvases(), this);
}

} // namespace Platform
