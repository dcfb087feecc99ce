#pragma once

namespace App {

// Both executables advance the game in frames of this much game time, so that a session recorded in
// the game replays frame for frame in the simulator.
inline constexpr double defaultFrameDelta = 1.0 / 60.0;
// A run nobody watches, and that was given no limit, ends after this much game time.
inline constexpr double defaultRunSeconds = 60.0;

// Until the game boots through its own sequence, a run that names no scene plays the first level.
inline constexpr const char* defaultScene = "1";

} // namespace App
