#pragma once

#include <glm/vec4.hpp>

namespace Platform {

// Red, green, blue and alpha, each 0..1: what every renderer, graphic and tween reads.
using Color = glm::vec4;

inline constexpr Color whiteColor{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace Platform
