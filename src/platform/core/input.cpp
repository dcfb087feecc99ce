/*
 * Turns pointer events into a held state plus down and up flags that last until the next
 * beginFrame.
 */
#include "platform/core/input.h"

namespace Platform {

void Input::beginFrame() {
    down_ = false;
    up_ = false;
    back_ = false;
}

void Input::press(glm::vec2 position) {
    position_ = position;
    present_ = true;
    // A repeated press while held only moves the pointer.
    if (!held_) {
        held_ = true;
        down_ = true;
    }
}

void Input::move(glm::vec2 position) {
    position_ = position;
    present_ = true;
}

void Input::release(glm::vec2 position) {
    position_ = position;
    if (held_) {
        held_ = false;
        up_ = true;
    }
}

} // namespace Platform
