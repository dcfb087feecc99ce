#include "app/desktop/input_recorder.h"

#include <glm/common.hpp>

namespace App {

void InputRecorder::add(double gameTime, std::string event, glm::vec2 at) {
    script_.events.push_back({gameTime, std::move(event), 0, at});
}

void InputRecorder::capture(const Platform::Input& input, double gameTime, const Platform::Screen& screen) {
    for (std::string& event : noted_) {
        add(gameTime, std::move(event));
    }
    noted_.clear();

    // The frame's flags say what happened but not in which order: rebuild the shortest sequence that,
    // played from last frame's state, leaves the same flags (a quick tap is a press and a release).
    bool held = held_;
    // As a script names points: fractions of the screen from its top left.
    const glm::vec2 pointer = input.pointerPosition();
    const glm::vec2 at =
        glm::clamp(glm::vec2(pointer.x / screen.width, 1.0f - pointer.y / screen.height), 0.0f, 1.0f);
    auto press = [&] {
        add(gameTime, "press", at);
        held = true;
    };
    auto release = [&] {
        add(gameTime, "release", at);
        held = false;
    };
    if (input.pointerDown() && input.pointerUp()) {
        if (held) {
            release();
            press();
        } else {
            press();
            release();
        }
    } else if (input.pointerDown()) {
        press();
    } else if (input.pointerUp()) {
        release();
    }
    if (held != input.pointerHeld()) {
        input.pointerHeld() ? press() : release();
    }
    held_ = held;

    if (input.backKeyDown()) {
        add(gameTime, "back");
    }
}

} // namespace App
