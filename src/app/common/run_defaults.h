#pragma once

namespace App {

// Both executables advance the game in frames of this much game time, so that a session recorded in
// the game replays frame for frame in the simulator.
inline constexpr double defaultFrameDelta = 1.0 / 60.0;
// A run nobody watches, and that was given no limit, ends after this much game time.
inline constexpr double defaultRunSeconds = 60.0;
// Game time a campaign may take per level before it stops unfinished.
inline constexpr double campaignSecondsPerLevel = 300.0;

// A run that names no scene starts at the boot scene, which opens the level the save has reached.
inline constexpr const char* defaultScene = "0";

} // namespace App
