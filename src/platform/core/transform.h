#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Platform {

class SceneObject;

// Placement of a scene object relative to its parent. World placement is derived and cached: the
// matrix and rotation until this transform or an ancestor changes, the inverse matrix until then
// too once asked for.
// Axes: +x right, +y up, +z forward. Euler angles are degrees, applied z, then x, then y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& position);
    void setLocalRotation(const glm::quat& rotation);
    void setLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void setPosition(const glm::vec3& position);
    void setRotation(const glm::quat& rotation);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorld() const;
    const glm::mat4& worldToLocal() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;

    // Turns forward towards the target, keeping up as close to worldUp as possible.
    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& rotation);

    // Changes whenever the world placement may have changed: with every setter, and with every change
    // of an ancestor or of the parent. A serial read together with localToWorld() that reads the same
    // later means the same matrix, so a watcher compares serials instead of matrices.
    std::uint32_t changeSerial() const { return serial_; }

private:
    friend class SceneObject;
    friend class World;
    // A setter changed this transform: its own serial moves on, and the subtree's caches go stale.
    void changed();
    void markDirty();
    // An ancestor changed: the whole cache is stale, whatever this transform's own change was.
    void ancestorChanged();
    // After a move to another parent: every descendant's cache is stale, whatever it was before.
    void invalidateSubtree() {
        dirty_ = false;
        onlyMoved_ = false;
        childrenStale_ = false;
        changed();
    }
    void refreshWorld() const;

    // What every physics step reads or writes of a moving object comes first (the owner's layer and
    // parent sit just before it, see SceneObject), then the world matrix on a line of its own: a level
    // with thousands of bodies holds more transforms than the caches do.
    SceneObject& owner_;
    std::uint32_t serial_ = 0;
    // A child is never clean under a dirty parent, and a dirty transform's serial has moved on since
    // it was last clean (a serial is only worth comparing next to a fresh matrix).
    mutable bool dirty_ = true;
    // Dirty by a change of the local position alone (most steps of a body): the matrix's axes still
    // hold, and only its translation is computed again.
    mutable bool onlyMoved_ = false;
    mutable bool inverseStale_ = true;
    // Every child is dirty and not merely moved, so a change here has nothing to tell them: a moving
    // body whose children nobody reads (a car's status icons, headless) leaves their memory alone.
    // A child clears it as it becomes clean.
    mutable bool childrenStale_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    alignas(16) mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
};

} // namespace Platform
