#pragma once

#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

inline btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// A position and rotation without scale.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    btTransform toBullet() const {
        return btTransform(Platform::toBullet(rotation), Platform::toBullet(position));
    }
    static Pose of(const btTransform& transform) {
        return {toGlm(transform.getOrigin()), glm::normalize(toGlm(transform.getRotation()))};
    }
    // The placement of an object's matrix, scale and mirroring taken out.
    static Pose of(const glm::mat4& objectToWorld);
    // other expressed relative to this pose.
    Pose inverseTimes(const Pose& other) const;
};

} // namespace Platform
