#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Platform {

// What a tween can drive besides a transform. Interface rectangles implement the anchored position,
// images, texts and renderers the colour; the implementing class must also be a Component, whose
// lifetime the tween follows.
class AnchoredPositionTarget {
public:
    virtual ~AnchoredPositionTarget() = default;
    virtual glm::vec2 anchoredPosition() const = 0;
    virtual void setAnchoredPosition(const glm::vec2& position) = 0;
};

class ColourTarget {
public:
    virtual ~ColourTarget() = default;
    virtual glm::vec4 colour() const = 0; // red, green, blue, alpha in [0, 1]
    virtual void setColour(const glm::vec4& colour) = 0;
};

} // namespace Platform
