/*
 * Takes rigid placements out of scaled matrices and expresses one placement in another's frame,
 * both with unit quaternions.
 */
#include "platform/physics/bullet_convert.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace Platform {

Pose Pose::of(const glm::mat4& objectToWorld) {
    glm::mat3 axes;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(objectToWorld[i]);
        const float length = glm::length(column);
        axes[i] = length > 0.0f ? column / length : glm::vec3(i == 0, i == 1, i == 2);
    }
    // A quaternion cannot hold a mirroring: scale (-1, 1, 1) gives determinant -1, and flipping
    // one axis brings it back to +1.
    if (glm::determinant(axes) < 0.0f) {
        axes[0] = -axes[0];
    }
    return {glm::vec3(objectToWorld[3]), glm::normalize(glm::quat_cast(axes))};
}

Pose Pose::inverseTimes(const Pose& other) const {
    const glm::quat inverse = glm::conjugate(rotation);
    return {inverse * (other.position - position), glm::normalize(inverse * other.rotation)};
}

} // namespace Platform
