#include "platform/physics/world_shape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

namespace Platform {

namespace {

// A squared axis length this close to 1 is taken as no scale (well below float rounding of a
// rotation matrix built from a normalised quaternion, and of any size that matters here).
constexpr float unscaled = 1e-6f;

} // namespace

WorldShape worldShapeOf(const Collider& collider, const glm::mat4& objectToWorld) {
    WorldShape shape;
    shape.type = collider.shape();
    glm::vec3 scale(0.0f);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(objectToWorld[i]);
        const float squared = glm::dot(column, column);
        // Most objects are not scaled: their axes are the columns as they are.
        if (std::abs(squared - 1.0f) <= unscaled) {
            scale[i] = 1.0f;
            shape.axes[i] = column;
            continue;
        }
        scale[i] = std::sqrt(squared);
        shape.axes[i] = scale[i] > 0.0f ? column / scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    // A mirroring scale flips one axis; boxes and spheres are symmetric, so turning it back only
    // keeps the frame a rotation.
    if (glm::determinant(shape.axes) < 0.0f) {
        shape.axes[0] = -shape.axes[0];
    }
    shape.center = glm::vec3(objectToWorld * glm::vec4(collider.center(), 1.0f));
    if (shape.type == ColliderShape::Box) {
        const auto& box = static_cast<const BoxCollider&>(collider);
        shape.halfExtents = glm::abs(box.size()) * 0.5f * scale;
    } else {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        shape.radius = std::abs(sphere.radius()) * std::max({scale.x, scale.y, scale.z});
    }
    return shape;
}

glm::vec3 boundsReachOf(const WorldShape& shape) {
    glm::vec3 reach;
    if (shape.type == ColliderShape::Sphere) {
        reach = glm::vec3(shape.radius);
    } else {
        for (int i = 0; i < 3; ++i) {
            reach[i] = std::abs(shape.axes[0][i]) * shape.halfExtents.x +
                       std::abs(shape.axes[1][i]) * shape.halfExtents.y +
                       std::abs(shape.axes[2][i]) * shape.halfExtents.z;
        }
    }
    return reach;
}

} // namespace Platform
