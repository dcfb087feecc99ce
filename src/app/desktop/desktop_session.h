#pragma once

#include <nlohmann/json.hpp>

#include "app/desktop/desktop_options.h"
#include "platform/core/result.h"

namespace App {

// Plays a scene in a window until the player closes it, or until --frames or --at. The game runs on
// a virtual clock in frames of the simulator's delta, as many as real time asks for, and draws once a
// picture: what it does never depends on the display, so that verkado-sim replays a recorded
// session exactly. When nobody can see the window (SDL_VIDEODRIVER=offscreen) or a screenshot was
// asked for, frames run back to back, each one drawn; offscreen without a screenshot the run also
// ends where verkado-sim's would, at the level's end or after 60 s of game time.
// Returns the run's report (the simulator's fields), after writing the screenshot and the recording.
// Once the first frame is on the screen it logs firstFrameLine at debug level.
Platform::Result<nlohmann::ordered_json> playDesktop(const DesktopOptions& options);

inline constexpr const char* firstFrameLine = "first frame shown";

} // namespace App
