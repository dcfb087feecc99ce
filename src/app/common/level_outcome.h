#pragma once

#include <optional>
#include <string>

namespace App {

// Where the level of the active scene stands, as its level controller tells it.
struct LevelOutcome {
    std::string result; // "won", "lost" or "running"
    int score = 0;      // cars that reached their destination
    int needed = 0;     // cars needed to win
    int crashes = 0;    // crashes counted since the level started or was revived
    int carsSpawned = 0;

    bool ended() const { return result != "running"; }
};

// Empty when the scene has no level controller (the boot scene, say).
std::optional<LevelOutcome> readLevelOutcome();

// Starts the level as the goal screen's tap does; false when the scene has no level controller.
bool startLevel();

} // namespace App
