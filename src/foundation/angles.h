#pragma once

namespace GameHelper {

// Degrees in one radian, rounded as the game's headings have always been computed: recorded runs
// depend on the exact value.
inline constexpr float DegreesPerRadian = 57.29578f;

} // namespace GameHelper
