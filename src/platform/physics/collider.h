#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/component.h"

namespace Platform {

template <class T> class FieldList;
class PhysicsWorld;
class RigidBody;
struct ColliderRecord;

enum class ColliderShape : std::uint8_t { Box, Sphere };

// The base of every collider: a shape placed at `center` in its object's local coordinates, scaled by
// the object's scale. A solid collider takes part in contacts; a trigger collider only reports which
// colliders overlap it (trigger entered / stayed / left). The trigger flag may change at any time; the
// change holds for casts at once and for
// contacts and triggers from the next physics step on.
//
// A collider belongs to the nearest rigid body on its object or an ancestor, if any (its attached
// body); colliders without one are static.
//
// Deactivating or destroying a collider's object ends its open trigger pairs: the other side (if its
// object is still active) is told "left" at the next physics step; the deactivated side is told
// nothing. Reactivated, the collider starts afresh, so a pooled object gets "entered" again for every
// volume it overlaps at its new place.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;
    static void describeFields(FieldList<Collider>& fields);

    virtual ColliderShape shape() const = 0;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);

    // The body this collider moves with, or nullptr for a static collider. Valid while registered
    // with a physics world; otherwise found by walking up the object tree.
    RigidBody* attachedRigidBody() const;

    void onEnabled() override;
    void onDisabled() override;

protected:
    // Size, radius or centre changed: the world rebuilds the shape before the next step.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend struct ColliderRecord;

    bool trigger_ = false;
    glm::vec3 center_{0.0f};
    ColliderRecord* record_ = nullptr;
};

} // namespace Platform
