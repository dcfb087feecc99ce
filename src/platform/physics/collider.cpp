/*
 * Ties a collider to the current physics world: enabling registers it, disabling or destroying
 * removes it, and edits reach the world through shapeChanged. A null record_ makes removal and
 * notification do nothing, so edits to an unregistered collider only set its fields.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"

namespace Platform {

Collider::~Collider() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (record_ != nullptr && world != nullptr) {
        world->impl_->removeCollider(*this);
    }
}

void Collider::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->impl_->addCollider(*this);
    }
}

void Collider::onDisabled() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (record_ != nullptr && world != nullptr) {
        world->impl_->removeCollider(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ != trigger) {
        trigger_ = trigger;
        shapeChanged();
    }
}

void Collider::setCenter(const glm::vec3& center) {
    // Unlike setTrigger, setting an equal value still reports a change.
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    PhysicsWorld* world = PhysicsWorld::current();
    if (record_ != nullptr && world != nullptr) {
        world->impl_->colliderChanged(*record_);
    }
}

RigidBody* Collider::attachedRigidBody() const {
    if (record_ != nullptr) {
        // A registered static collider answers nullptr here, without a walk up the tree.
        return record_->body != nullptr ? record_->body->body : nullptr;
    }
    return object().getComponentInParent<RigidBody>();
}

} // namespace Platform
