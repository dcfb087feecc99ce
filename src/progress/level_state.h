#pragma once

#include <cstdint>

namespace Verkado::SavedData {

// The state of one level: locked, or unlocked with a number of stars (state - 1).
enum class LevelState : std::int32_t {
    Locked = 0,
    ZeroStar = 1,
    OneStar = 2,
    TwoStar = 3,
    ThreeStar = 4,
    FourStar = 5,
    FiveStar = 6,
    SixStar = 7,
};

} // namespace Verkado::SavedData
