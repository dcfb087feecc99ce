#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace Platform {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

inline bool touches(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// A collider's shape placed in the world, exactly, with scale applied. Casts and trigger overlaps are
// computed on these, not on Bullet's margin-rounded shapes.
struct WorldShape {
    ColliderShape type = ColliderShape::Box;
    glm::vec3 center{0.0f};
    // Orthonormal, right-handed: the columns are the collider's local x, y and z in the world.
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f}; // box
    float radius = 0.0f;         // sphere
};

// The shape of collider when its object sits at objectToWorld.
WorldShape worldShapeOf(const Collider& collider, const glm::mat4& objectToWorld);
// How far the shape's bounds reach from its centre on each axis: they only move with the centre while
// its axes and size stay the same.
glm::vec3 boundsReachOf(const WorldShape& shape);
inline Aabb boundsAround(const glm::vec3& center, const glm::vec3& reach) {
    return {center - reach, center + reach};
}
inline Aabb boundsOf(const WorldShape& shape) {
    return boundsAround(shape.center, boundsReachOf(shape));
}

} // namespace Platform
