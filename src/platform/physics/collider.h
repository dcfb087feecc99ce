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
// Deactivating a collider's object (returning it to a pool), or disabling the collider, ends its open
// trigger pairs: the other side, if its object is still active, is told "left" at the next physics
// step; the side that went is told nothing. Back again, the collider starts afresh: a pooled object
// gets "entered" for every volume it overlaps at its new place, and never hears about its previous
// life. Destroying does the same, except that the other side is told only if the destroyed collider
// still exists at that next step (destruction completes at the end of the frame).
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

    bool trigger_ = false;
    glm::vec3 center_{0.0f};
    ColliderRecord* record_ = nullptr;
};

} // namespace Platform
