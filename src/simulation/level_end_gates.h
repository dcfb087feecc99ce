#pragma once

namespace Backend {
class GameParameters;
}

namespace Verkado {

// What follows a level besides its window, decided from the displayed level number n and the tunables.
// A divisor of 0 (a tunable that slipped past its validation) never matches instead of dividing by 0.
struct LevelEndGates {
    bool shouldRate = false;  // the rating prompt is due
    bool claim3 = false;      // the level-completed window offers the triple claim
    bool rewardLevel = false; // a car reward is due, if any is left

    static LevelEndGates For(int n, const Backend::GameParameters& parameters);
};

} // namespace Verkado
