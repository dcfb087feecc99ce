/*
 * Ties the field and component names that content uses to the physics classes behind them. Each
 * describeFields pairs names with member pointers, and registerPhysicsComponents enters the three
 * component types in a registry under their own names. The names are separate string literals, so
 * renaming a member leaves them as they are.
 */
#include "platform/physics/register_components.h"

#include "platform/content/field_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace Platform {

void RigidBody::describeFields(FieldList<RigidBody>& fields) {
    // The pointers name the members themselves, so a value written through one does not pass
    // through a setter or run pushSettings.
    fields.field("mass", &RigidBody::mass_)
        .field("drag", &RigidBody::drag_)
        .field("angularDrag", &RigidBody::angularDrag_)
        .field("useGravity", &RigidBody::useGravity_)
        .field("isKinematic", &RigidBody::kinematic_)
        .field("freezePositionX", &RigidBody::freezePositionX_)
        .field("freezePositionY", &RigidBody::freezePositionY_)
        .field("freezePositionZ", &RigidBody::freezePositionZ_)
        .field("freezeRotationX", &RigidBody::freezeRotationX_)
        .field("freezeRotationY", &RigidBody::freezeRotationY_)
        .field("freezeRotationZ", &RigidBody::freezeRotationZ_);
}

void Collider::describeFields(FieldList<Collider>& fields) {
    fields.field("isTrigger", &Collider::trigger_)
        .field("center", &Collider::center_, ContentLimits::coordinate);
}

void BoxCollider::describeFields(FieldList<BoxCollider>& fields) {
    // isTrigger and center are described once, in Collider, and taken in here through inherit.
    fields.inherit<Collider>().field("size", &BoxCollider::size_, ContentLimits::extent);
}

void SphereCollider::describeFields(FieldList<SphereCollider>& fields) {
    fields.inherit<Collider>().field("radius", &SphereCollider::radius_, ContentLimits::extent);
}

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.addComponent<RigidBody>("RigidBody");
    registry.addComponent<BoxCollider>("BoxCollider");
    registry.addComponent<SphereCollider>("SphereCollider");
}

} // namespace Platform
