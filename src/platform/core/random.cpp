/*
 * Shapes raw 32-bit draws into floats, integers and points in a disc; each draw advances the
 * engine, so call order matters.
 */
#include "platform/core/random.h"

#include <cmath>

namespace Platform {

float Random::value() {
    return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // Span 10 gives limit 4294967290, so the top six draws are repeated.
    std::uint64_t drawn = next();
    while (drawn >= limit) {
        drawn = next();
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(drawn % span));
}

glm::vec2 Random::insideUnitCircle() {
    const float angle = range(0.0f, 6.2831853f);
    // The root evens out density by area: 0.25 gives radius 0.5, a quarter of the disc.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace Platform
