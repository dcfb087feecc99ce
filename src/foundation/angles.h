#pragma once

#include <glm/gtc/quaternion.hpp>

namespace GameHelper {

// Degrees in one radian, rounded as the game's headings have always been computed: recorded runs
// depend on the exact value.
inline constexpr float DegreesPerRadian = 57.29578f;

// A turn of the given degrees about the up axis: how everything on the ground takes its heading.
inline glm::quat YawRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace GameHelper
