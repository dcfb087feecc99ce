#pragma once

#include <memory>

#include "app/common/look_ahead_player.h"
#include "platform/core/input.h"
#include "platform/core/refs.h"

class Window;

namespace App {

// Plays level after level as a player would: each level with a look-ahead player, and the windows
// that end it with taps on their buttons, pressed and released through the interface's event system
// as a finger would: the reward is claimed (the single one, also where a triple claim is offered),
// a revive is taken whenever it is offered, a failed level is restarted; the privacy question of a
// first run is accepted. The taps wait for a window's
// panel to show, as a player waits for the intro.
class CampaignPlayer : public Platform::InputSource {
public:
    void poll(Platform::Input& input, const Platform::Time& time) override;

private:
    // The button of the window on top that a player would tap now, or null.
    static Platform::ObjectRef ButtonToTap(Window& top);

    std::unique_ptr<LookAheadPlayer> level_;
    Platform::ObjectRef playing_; // the level controller's object that level_ plays
    bool tapping_ = false;        // pressed in the last poll: released in this one
    glm::vec2 tapAt_{0.0f};
};

} // namespace App
