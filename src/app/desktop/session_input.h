#pragma once

#include <utility>

#include "app/common/input_script.h"
#include "app/desktop/input_recorder.h"
#include "app/desktop/sdl_input.h"
#include "platform/core/input.h"

namespace App {

// The game's input for one session: the input script (empty when none was given), then the
// player's own input; and a recording of what the two fed the game.
class SessionInput : public Platform::InputSource {
public:
    // The screen is read at every frame: it must outlive the input (the engine's own).
    SessionInput(ScriptedInput script, const Platform::Screen& screen)
        : script_(std::move(script)), screen_(screen) {}

    void poll(Platform::Input& input, const Platform::Time& time) override;

    ScriptedInput& script() { return script_; }
    SdlInput& player() { return player_; }
    const InputRecorder& recorder() const { return recorder_; }
    InputRecorder& recorder() { return recorder_; }

private:
    ScriptedInput script_;
    const Platform::Screen& screen_;
    SdlInput player_;
    InputRecorder recorder_;
};

} // namespace App
