#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/physics/physics_world.h"

namespace Platform {

template <class T> class FieldList;
struct BodyRecord;

// Axes a body may not move along or turn about, in world coordinates.
struct RigidBodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    static RigidBodyConstraints none() { return {}; }
    static RigidBodyConstraints freezeRotation() { return {false, false, false, true, true, true}; }
    friend bool operator==(const RigidBodyConstraints&, const RigidBodyConstraints&) = default;
};

// A simulated body. Its colliders are the colliders on its object and on descendants that have no
// body of their own (several make a compound).
//
// Dynamic bodies are moved by the simulation: game code drives them by setting their velocity each
// physics step, and the body writes its pose back to the transform after every step. Kinematic bodies
// follow their transform (moved every frame or step by game code) and push dynamic bodies they touch;
// they still take part in triggers and collisions.
//
// Writing the transform of a dynamic body directly teleports it at the next physics step.
//
// The centre of mass is the object's origin; inertia comes from the box around its solid colliders.
// Solid contacts are filtered by the layer of the body's object (each collider's own layer counts for
// casts and triggers). A body whose rotation is frozen on every axis, and that does not spin, touches
// with one point per pair of colliders: in the middle of where they touch, as deep as the deepest.
class RigidBody final : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;
    static void describeFields(FieldList<RigidBody>& fields);

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear drag: each step the velocity shrinks by the factor (1 - drag * step), never below 0.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    RigidBodyConstraints constraints() const;
    void setConstraints(const RigidBodyConstraints& constraints);
    void clearConstraints() { setConstraints(RigidBodyConstraints::none()); }

    // World units per second. Setting a non-zero velocity wakes a sleeping body.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& angularVelocity);

    // The body's pose; setting it moves the transform too (a teleport, no sweep).
    glm::vec3 position() const;
    void setPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void setRotation(const glm::quat& rotation);

    // An instantaneous change of momentum (mass times velocity), at the centre of mass or at a world
    // position. Ignored by kinematic bodies.
    void addImpulse(const glm::vec3& impulse);
    void addImpulseAtPosition(const glm::vec3& impulse, const glm::vec3& worldPosition);

    // A sleeping body is not simulated until something touches it or game code wakes it.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class PhysicsWorld;

    void pushSettings();
    PhysicsWorld::Impl* registeredWorld() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool freezePositionX_ = false;
    bool freezePositionY_ = false;
    bool freezePositionZ_ = false;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;

    // Velocities and sleep written while the body is outside a physics world are kept here.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    bool pendingSleep_ = false;

    BodyRecord* record_ = nullptr;
};

} // namespace Platform
