#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include <glm/vec3.hpp>

namespace Platform {

// Bit for bit, for answers kept while their inputs stay exactly the same: -0 and 0 differ, a NaN
// equals itself.
inline bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::bit_cast<std::array<std::uint32_t, 3>>(a) == std::bit_cast<std::array<std::uint32_t, 3>>(b);
}

} // namespace Platform
