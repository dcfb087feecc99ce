/*
 * Feeds the script's input, then the player's, and records last so that both are captured.
 */
#include "app/desktop/session_input.h"

#include "platform/core/time.h"

namespace App {

void SessionInput::poll(Platform::Input& input, const Platform::Time& time) {
    script_.poll(input, time);
    player_.poll(input, time);
    recorder_.capture(input, time.time(), screen_);
}

} // namespace App
