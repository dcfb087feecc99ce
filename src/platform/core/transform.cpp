#include "platform/core/transform.h"

#include <cmath>
#include <limits>

#include <glm/gtx/component_wise.hpp>

#include "platform/core/scene_object.h"

namespace Platform {

void Transform::changed() {
    if (dirty_) {
        ++serial_; // the subtree is dirty already, its serials moved on when it became so
        if (owner_.placementWatched_) {
            owner_.noteWatchedChange();
        }
        return;
    }
    markDirty();
}

void Transform::markDirty() {
    if (dirty_) {
        return; // descendants are already dirty: a child is never clean under a dirty parent
    }
    dirty_ = true;
    ++serial_;
    if (owner_.placementWatched_) {
        owner_.noteWatchedChange();
    }
    if (childrenStale_) {
        return;
    }
    for (SceneObject* child : owner_.children()) {
        child->transform().ancestorChanged();
    }
    childrenStale_ = true;
}

void Transform::ancestorChanged() {
    onlyMoved_ = false; // also when already dirty, from a move of its own
    markDirty();
}

void Transform::setLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    if (!dirty_) {
        onlyMoved_ = true;
    }
    changed();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    onlyMoved_ = false;
    changed();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    onlyMoved_ = false;
    changed();
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(fromEuler(degrees));
}

void Transform::refreshWorld() const {
    if (onlyMoved_) {
        // The last column of the product below, computed the same way, so the same bits.
        const glm::vec4 local(localPosition_, 1.0f);
        if (const SceneObject* parent = owner_.parent()) {
            const glm::mat4& above = parent->transform().localToWorld();
            parent->transform().childrenStale_ = false;
            world_[3] = above[0] * local[0] + above[1] * local[1] + above[2] * local[2] + above[3] * local[3];
        } else {
            world_[3] = local;
        }
        dirty_ = false;
        onlyMoved_ = false;
        inverseStale_ = true;
        return;
    }
    // Translation times rotation times scale, written out: the rotation's axes scaled, then the
    // position (the same entries as the three matrix products, for a fraction of their cost).
    const glm::mat3 axes = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(axes[0] * localScale_.x, 0.0f), glm::vec4(axes[1] * localScale_.y, 0.0f),
                          glm::vec4(axes[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (const SceneObject* parent = owner_.parent()) {
        const Transform& above = parent->transform();
        world_ = above.localToWorld() * local;
        above.childrenStale_ = false;
        worldRotation_ = above.worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    inverseStale_ = true;
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        refreshWorld();
    }
    return world_;
}

const glm::mat4& Transform::worldToLocal() const {
    const glm::mat4& world = localToWorld();
    if (inverseStale_) {
        inverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    if (dirty_) {
        refreshWorld();
    }
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const SceneObject* parent = owner_.parent();
    return parent ? parent->transform().lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}

void Transform::setPosition(const glm::vec3& position) {
    const SceneObject* parent = owner_.parent();
    setLocalPosition(parent ? glm::vec3(parent->transform().worldToLocal() * glm::vec4(position, 1.0f))
                            : position);
}

void Transform::setRotation(const glm::quat& rotation) {
    const SceneObject* parent = owner_.parent();
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * rotation : rotation);
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(fromEuler(degrees));
}

void Transform::setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    setPosition(position);
    setRotation(rotation);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    // With no direction to turn to (the target on the position, or either of them broken) the
    // rotation stays. The direction is measured in its largest coordinate first: far off, its
    // squared length overflows and it would normalise to zero.
    const glm::vec3 direction = target - position();
    const float largest = glm::compMax(glm::abs(direction));
    if (!(largest > 0.0f && largest <= std::numeric_limits<float>::max())) {
        return;
    }
    const glm::vec3 scaled = direction / largest;
    if (largest * glm::length(scaled) < 1e-6f) {
        return;
    }
    const glm::vec3 f = glm::normalize(scaled);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) {
        r = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f); // looking straight up or down
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

namespace {

// glm::angleAxis, except that no turn at all is the identity it would give, without a sine and a
// cosine (most rotations here turn about one axis only).
glm::quat turn(float radians, const glm::vec3& axis) {
    if (radians == 0.0f && !std::signbit(radians)) {
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }
    return glm::angleAxis(radians, axis);
}

} // namespace

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return turn(r.y, glm::vec3(0, 1, 0)) * turn(r.x, glm::vec3(1, 0, 0)) * turn(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of fromEuler (y * x * z order).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sinX > 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

} // namespace Platform
