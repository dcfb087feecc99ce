#include "app/desktop/input_recorder.h"

namespace App {

void InputRecorder::add(double gameTime, std::string event) {
    script_.events.push_back({gameTime, std::move(event), 0});
}

void InputRecorder::capture(const Platform::Input& input, double gameTime) {
    for (std::string& event : noted_) {
        add(gameTime, std::move(event));
    }
    noted_.clear();

    // The frame's flags say what happened but not in which order: rebuild the shortest sequence that,
    // played from last frame's state, leaves the same flags (a quick tap is a press and a release).
    bool held = held_;
    auto press = [&] {
        add(gameTime, "press");
        held = true;
    };
    auto release = [&] {
        add(gameTime, "release");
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
