#pragma once

#include <cstdint>
#include <vector>

#include <SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/core/input.h"

namespace App {

// How the window's coordinates become the game's: pixels of the drawable, origin at the bottom left.
struct PointerMapping {
    glm::ivec2 windowSize{1};   // screen units, as mouse events count
    glm::ivec2 drawableSize{1}; // pixels

    glm::vec2 fromWindow(float x, float y) const;
    glm::vec2 fromNormalised(float x, float y) const; // touch: 0..1 from the top left
};

// The player's own input from SDL's events: the left mouse button, the first finger on the screen
// and the space bar all work the primary pointer, which is held while any of them is; Escape (and a
// phone's back button) is the back key. Events are taken as the loop pumps them, once a display
// frame, and reach the game in the order they came at the start of its next frame.
class SdlInput : public Platform::InputSource {
public:
    // Takes one SDL event; events that are not input are ignored.
    void handle(const SDL_Event& event, const PointerMapping& mapping);
    // Lets go of everything held, for a window that lost the focus: no button-up would ever come.
    void releaseAll();
    // The mouse left the window: nothing is under the pointer until it comes back.
    void leaveWindow();

    void poll(Platform::Input& input, const Platform::Time& time) override;

private:
    enum class Holder : std::uint8_t { Mouse = 1, Finger = 2, Key = 4 };
    enum class Action { Press, Release, Move, Back, Leave };
    struct Queued {
        Action action;
        glm::vec2 position;
    };

    static std::uint8_t bit(Holder holder) { return static_cast<std::uint8_t>(holder); }
    void hold(Holder holder, glm::vec2 position);
    void letGo(Holder holder, glm::vec2 position);
    void moveTo(glm::vec2 position);

    std::vector<Queued> queue_;
    std::uint8_t holders_ = 0;
    SDL_FingerID finger_ = 0; // the finger that holds, while Holder::Finger is set
    glm::vec2 position_{0.0f};
};

} // namespace App
