#pragma once

#include <array>
#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace Platform {

class SceneObject;
class Canvas;

// Where an object's rectangle lies on its canvas. Local coordinates have their origin at the pivot.
struct RectPlacement {
    glm::mat3 localToCanvas{1.0f}; // 2D affine: rectangle-local to canvas units
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    // Changes whenever the placement does, so that whatever depends on it knows to follow.
    std::uint64_t revision = 0;

    glm::vec2 toCanvas(glm::vec2 local) const;
    // Bottom-left, top-left, top-right, bottom-right in canvas units.
    std::array<glm::vec2, 4> corners() const;
    // False when the placement is degenerate (scaled to nothing).
    bool toLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
};

// The placement of any object under a canvas. An object without a RectTransform fills its parent's
// rectangle (its Transform still applies); a canvas's own object fills the screen. An object under
// no canvas is placed on the screen as if the screen were a canvas of scale 1.
RectPlacement placementOf(const SceneObject& object);

// The nearest Canvas component on the object or its ancestors, enabled or not.
Canvas* canvasOf(const SceneObject& object);

} // namespace Platform
