/*
 * Tests press, hold and release in that order and returns at the first match, so one frame reports
 * at most one change; a release reports LightsOff even when no hold came before it.
 */
#include "simulation/hold_input.h"

#include "platform/core/input.h"

namespace Verkado {

HoldInput::Change HoldInput::Read(const Platform::Input& input) {
    if (input.pointerDown()) {
        m_mousePosition = input.pointerPosition();
        return Change::None;
    }
    if (input.pointerHeld()) {
        if (m_bLightsOn) {
            return Change::None;
        }
        m_bLightsOn = true;
        return Change::LightsOn;
    }
    if (input.pointerUp()) {
        m_bLightsOn = false;
        return Change::LightsOff;
    }
    return Change::None;
}

} // namespace Verkado
