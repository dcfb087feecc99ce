#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/ui/rect_placement.h"

namespace Platform {

class Canvas;
class RectTransform;
class Transform;

// Everything a rectangle's placement is computed from, besides its parent's placement.
struct RectInputs {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{0.0f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 offset{0.0f};      // the Transform's local position, x and y
    glm::vec2 scale{1.0f};       // the Transform's local scale, x and y
    glm::vec2 xAxis{1.0f, 0.0f}; // where the Transform's rotation turns the x axis (about z)
    friend bool operator==(const RectInputs&, const RectInputs&) = default;
};

// Fills the Transform's part of inputs.
void readTransform(const Transform& transform, RectInputs& inputs);
// A rectangle that fills its parent, moved only by its object's Transform.
RectInputs stretchedInputs(const SceneObject& object);

// The placement inside parent; its revision is left for the caller to set.
RectPlacement layOut(const RectPlacement& parent, const RectInputs& inputs);
// An area of the given size with its origin at its lower left: the screen in canvas units.
RectPlacement areaAtOrigin(glm::vec2 size);
// A revision no placement had before.
std::uint64_t nextPlacementRevision();

// What an object is laid out in, as far as its caller has looked it up: the Canvas on the object,
// the RectTransform and the Canvas on its parent (each may be null).
struct Surroundings {
    Canvas* ownCanvas = nullptr;
    const RectTransform* parentRect = nullptr;
    Canvas* parentCanvas = nullptr;
};

// The area an object is laid out in: its canvas's screen area for a canvas's own object, else its
// parent's placement (kept in scratch when the parent is neither a rectangle nor a canvas), else
// the screen.
const RectPlacement& parentAreaOf(const SceneObject& object, const Surroundings& around,
                                  RectPlacement& scratch);

} // namespace Platform
