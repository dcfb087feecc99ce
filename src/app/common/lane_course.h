#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace Platform {
class Collider;
}

namespace Verkado {
class Path;
}

namespace App {

// Where the cars of a lane go, as points a hundredth of a unit apart: along the spline and on past its
// end in the last direction (a car there rolls on until it leaves the level), or straight from the lane
// object towards its first child. Empty when the lane has no geometry.
struct LaneCourse {
    static constexpr float spacing = 0.01f;
    // A car that has left its spline coasts about this far before drag stops it.
    static constexpr float coastLength = 0.6f;
    // How far a lane that points at its child is followed.
    static constexpr float straightLength = 30.0f;

    std::vector<glm::vec3> points;
    std::size_t splineEnd = 0; // the first point past the spline (points.size() for a straight lane)
};

LaneCourse traceCourse(const Verkado::Path& lane);

// The lane has what its mode needs: a spline of two points or more, or a child to point at.
bool hasGeometry(const Verkado::Path& lane);

// Whether a trigger or solid volume holds the point, box or sphere, in the collider's own placement.
bool volumeContains(const Platform::Collider& volume, const glm::vec3& point);

// One passage of a course through a volume: the first point inside, and the first point after it that
// is outside again (none while the course ends inside).
struct VolumePassage {
    const Platform::Collider* volume = nullptr;
    std::size_t entered = 0;
    std::optional<std::size_t> left;
};

// Every passage through the given volumes, in the order the course enters them.
std::vector<VolumePassage> passagesThrough(const LaneCourse& course,
                                           const std::vector<const Platform::Collider*>& volumes);

} // namespace App
