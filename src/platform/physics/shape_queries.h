#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/world_shape.h"

namespace Platform {

// Exact tests on world shapes. Touching counts as overlapping.
bool overlaps(const WorldShape& a, const WorldShape& b);
// The point of shape nearest to point; point itself when it lies inside.
glm::vec3 closestPoint(const WorldShape& shape, const glm::vec3& point);

struct SweepContact {
    float distance = 0.0f;  // travel of the sphere's centre until it touches; 0 if it starts touching
    glm::vec3 point{0.0f};  // on the target's surface (the nearest point to the start when it starts inside)
    glm::vec3 normal{0.0f}; // from the target towards the sphere; minus the direction when it starts inside
    bool startsInside = false;
};

// A sphere of radius moving from origin along the unit vector direction for up to maxDistance against
// target. A zero direction only tests the start.
std::optional<SweepContact> sweepSphere(const WorldShape& target, const glm::vec3& origin, float radius,
                                        const glm::vec3& direction, float maxDistance);

} // namespace Platform
