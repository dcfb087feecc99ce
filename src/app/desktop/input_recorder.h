#pragma once

#include <string>
#include <vector>

#include "app/common/input_script.h"
#include "platform/core/input.h"

namespace App {

// Writes down a session's input as an input script, as the game read it: once a frame, after every
// source has fed the frame's input, each event gets that frame's game time, so that a replay of the
// script fires it in the same frame. Presses and releases are read back from the frame's input, so
// that whatever fed them (the player, a script) is recorded alike, each at the point where the pointer
// was at the end of the frame, so that a replay presses the same buttons.
class InputRecorder {
public:
    // An event that is not the pointer's or the back key's (the level's start), for this frame.
    void note(std::string event) { noted_.push_back(std::move(event)); }
    // Records the frame: the noted events, then what the pointer and the back key did.
    void capture(const Platform::Input& input, double gameTime, const Platform::Screen& screen);

    const InputScript& script() const { return script_; }

private:
    void add(double gameTime, std::string event, glm::vec2 at = screenCentre);

    InputScript script_;
    std::vector<std::string> noted_;
    bool held_ = false; // the pointer at the end of the last frame
};

} // namespace App
