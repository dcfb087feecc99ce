#pragma once

#include <glm/vec2.hpp>

namespace Platform {

class Time;

// What the player did this frame: the primary pointer (left mouse button, first finger, or the
// hold key) and the back key. Positions are in screen pixels, origin at the bottom left.
class Input {
public:
    bool pointerDown() const { return down_; } // went down this frame
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; } // went up this frame
    glm::vec2 pointerPosition() const { return position_; }
    // A pointer is over the screen: a mouse in the window, or a finger down. A touch screen has none
    // between touches, so nothing is under it then.
    bool pointerPresent() const { return present_; }
    bool backKeyDown() const { return back_; }

    // Called by input sources, once per frame, before anything reads the state.
    void beginFrame();
    void press(glm::vec2 position);
    void release(glm::vec2 position);
    void move(glm::vec2 position);
    void leave() { present_ = false; } // the mouse left the window, or the finger lifted
    void pressBack() { back_ = true; }

private:
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    bool back_ = false;
    bool present_ = false;
    glm::vec2 position_{0.0f};
};

// Feeds Input at the start of every frame: SDL events in the game, a script in the simulator.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(Input& input, const Time& time) = 0;
};

// The size of the screen or window in pixels and its density.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
};

} // namespace Platform
