#pragma once

#include <glm/vec2.hpp>

namespace Platform {
class Input;
}

namespace Verkado {

// The game's one gesture: holding anywhere turns the lights green, lifting the finger turns them red.
// No position is tested against anything.
//
// The frame of the press only notes where it happened; the lights turn on in the first later frame
// in which the pointer is still held (once per press), and off in the frame of the release. A press
// released in the very next frame therefore switches nothing on.
class HoldInput {
public:
    enum class Change { None, LightsOn, LightsOff };

    // One frame of the primary pointer.
    Change Read(const Platform::Input& input);

    // Switched on by a hold and not yet released.
    bool LightsOn() const { return m_bLightsOn; }
    // Screen position of the last press.
    glm::vec2 PressPosition() const { return m_mousePosition; }

private:
    bool m_bLightsOn = false;
    glm::vec2 m_mousePosition{0.0f};
};

} // namespace Verkado
