/*
 * Carries each call on a body to its Bullet rigid body or, while record_ is null, to members kept
 * for later. Velocities and sleep have pending members for that time, whereas impulses are
 * dropped. Settings are stored in the component first and then announced to the world through
 * pushSettings. Poses go through the world's teleport when the body is registered and straight to
 * the transform otherwise. Enabling adds the body to the current world; disabling or destroying it
 * takes it out.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world_impl.h"

namespace Platform {

// Needs both a record and a current world. With either missing it returns null and the callers
// skip the world, so a body destroyed when no world is current does not try to remove itself.
PhysicsWorld::Impl* RigidBody::registeredWorld() const {
    PhysicsWorld* world = PhysicsWorld::current();
    return record_ != nullptr && world != nullptr ? world->impl_.get() : nullptr;
}

RigidBody::~RigidBody() {
    if (PhysicsWorld::Impl* world = registeredWorld()) {
        world->removeBody(*this);
    }
}

void RigidBody::onEnabled() {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->impl_->addBody(*this);
    }
}

void RigidBody::onDisabled() {
    if (PhysicsWorld::Impl* world = registeredWorld()) {
        world->removeBody(*this);
    }
}

// Without a registered world this does nothing, and the new value simply stays in its member.
void RigidBody::pushSettings() {
    if (PhysicsWorld::Impl* world = registeredWorld()) {
        world->bodyChanged(*record_);
    }
}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    pushSettings();
}

// Only the member changes: unlike setMass, this does not make the world run bodyChanged.
void RigidBody::setDrag(float drag) {
    drag_ = drag;
}

void RigidBody::setAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
}

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    pushSettings();
}

void RigidBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    pushSettings();
}

RigidBodyConstraints RigidBody::constraints() const {
    return {freezePositionX_, freezePositionY_, freezePositionZ_,
            freezeRotationX_, freezeRotationY_, freezeRotationZ_};
}

void RigidBody::setConstraints(const RigidBodyConstraints& constraints) {
    // Setting the same six flags again returns here, so repeating a call every step does not run
    // bodyChanged each time.
    if (constraints == this->constraints()) {
        return;
    }
    freezePositionX_ = constraints.freezePositionX;
    freezePositionY_ = constraints.freezePositionY;
    freezePositionZ_ = constraints.freezePositionZ;
    freezeRotationX_ = constraints.freezeRotationX;
    freezeRotationY_ = constraints.freezeRotationY;
    freezeRotationZ_ = constraints.freezeRotationZ;
    pushSettings();
}

glm::vec3 RigidBody::velocity() const {
    return record_ != nullptr ? toGlm(record_->rigid->getLinearVelocity()) : pendingVelocity_;
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (record_ == nullptr) {
        pendingVelocity_ = velocity;
        // A pending sleep survives only a zero velocity: after sleep(), setting (0, 0, 1) clears
        // it and setting zero keeps it. This line can never turn it on.
        pendingSleep_ = pendingSleep_ && velocity == glm::vec3(0.0f);
        return;
    }
    if (record_->kinematic) {
        return; // a kinematic body's velocity comes from how its transform moves
    }
    record_->rigid->setLinearVelocity(toBullet(velocity));
    // Writing zero to a sleeping body leaves it asleep.
    if (velocity != glm::vec3(0.0f)) {
        record_->rigid->activate();
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return record_ != nullptr ? toGlm(record_->rigid->getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(const glm::vec3& angularVelocity) {
    if (record_ == nullptr) {
        pendingAngularVelocity_ = angularVelocity;
        pendingSleep_ = pendingSleep_ && angularVelocity == glm::vec3(0.0f);
        return;
    }
    if (record_->kinematic) {
        return;
    }
    record_->rigid->setAngularVelocity(toBullet(angularVelocity));
    if (angularVelocity != glm::vec3(0.0f)) {
        record_->rigid->activate();
    }
}

glm::vec3 RigidBody::position() const {
    return transform().position();
}

void RigidBody::setPosition(const glm::vec3& position) {
    if (PhysicsWorld::Impl* world = registeredWorld()) {
        // teleport takes a whole pose, so the part that is not changing is read from the transform
        // and passed along.
        world->teleport(*record_, {position, transform().rotation()});
    } else {
        transform().setPosition(position);
    }
}

glm::quat RigidBody::rotation() const {
    return transform().rotation();
}

void RigidBody::setRotation(const glm::quat& rotation) {
    if (PhysicsWorld::Impl* world = registeredWorld()) {
        world->teleport(*record_, {transform().position(), rotation});
    } else {
        transform().setRotation(rotation);
    }
}

void RigidBody::addImpulse(const glm::vec3& impulse) {
    if (record_ == nullptr || record_->kinematic) {
        return;
    }
    record_->rigid->activate();
    record_->rigid->applyCentralImpulse(toBullet(impulse));
}

void RigidBody::addImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPosition) {
    if (record_ == nullptr || record_->kinematic) {
        return;
    }
    btRigidBody& rigid = *record_->rigid;
    rigid.activate();
    // Bullet wants the point relative to the centre of mass, along world axes: with the centre at
    // (2, 0, 0), a world position of (3, 0, 0) becomes the offset (1, 0, 0).
    rigid.applyImpulse(toBullet(impulse), toBullet(worldPosition) - rigid.getCenterOfMassPosition());
}

void RigidBody::sleep() {
    if (record_ == nullptr) {
        // Clearing both velocities keeps a pending sleep from being paired with motion; the
        // velocity setters hold to the same rule by dropping the sleep.
        pendingVelocity_ = glm::vec3(0.0f);
        pendingAngularVelocity_ = glm::vec3(0.0f);
        pendingSleep_ = true;
        return;
    }
    if (record_->kinematic) {
        return;
    }
    btRigidBody& rigid = *record_->rigid;
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
    if (record_ == nullptr) {
        pendingSleep_ = false;
    } else if (!record_->kinematic) {
        // Passing true forces activation even if Bullet's flags mark the object static or
        // kinematic, which a plain activate() would skip.
        record_->rigid->activate(true);
    }
}

bool RigidBody::isSleeping() const {
    if (record_ == nullptr) {
        return pendingSleep_;
    }
    // A body in Bullet's WANTS_DEACTIVATION state still counts as awake.
    return record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

} // namespace Platform
