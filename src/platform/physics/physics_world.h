#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/frame_stages.h"
#include "platform/physics/grid_cells.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_settings.h"

namespace Platform {

class Collider;
class RigidBody;
class SceneObject;

// One hit of a sphere cast.
struct SphereCastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    // Where the sphere touches the collider, and the surface normal there (towards the sphere).
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // How far the sphere's centre travelled before touching; 0 for a collider the sphere overlaps at
    // its start, whose normal is then the opposite of the cast direction.
    float distance = 0.0f;
};

enum class TriggerHits { Include, Ignore };

// A caller's last sphere cast: what it asked and the hits it got. A car looks ahead every step, and
// one waiting in a queue asks the same over colliders that stand still: the world answers such a
// cast from here without sweeping.
class SphereCastMemo {
public:
    const std::vector<SphereCastHit>& hits() const { return hits_; }
    // Drops the hits; the next cast is worked out afresh.
    void forget();

private:
    friend class PhysicsWorld;
    struct Question {
        glm::vec3 origin{0.0f};
        float radius = 0.0f;
        glm::vec3 direction{0.0f};
        float maxDistance = 0.0f;
        LayerMask mask;
        TriggerHits triggers = TriggerHits::Include;
    };
    Question question_;
    GridCells::Range sweptColumns_; // the collider index's columns around the box the sweep stayed in
    bool answered_ = false;
    std::uint64_t answeredAt_ = 0; // the collider index's latest change then
    std::vector<SphereCastHit> hits_;
};

// The physics server: rigid bodies and colliders on Bullet, trigger and collision notifications,
// sphere casts. One exists at a time and components reach it through PhysicsWorld::current(); the
// engine, which owns it once installed, steps it through the PhysicsStage interface. Colliders and
// bodies made before the world exists join it when it is created, and leave it when it goes.
//
// Each step: transforms written by game code are read (a moved dynamic body jumps there, a moved
// kinematic body is swept there, pushing what it meets), Bullet simulates, dynamic bodies write their
// poses back, then trigger overlaps are found exactly on the new poses. Notifications follow, in this
// order: "left" for pairs a departed collider ended, then this step's trigger pairs that left,
// entered and stayed, then the solid contacts that began (with their points). Within each group pairs
// come in the order their colliders joined the world, the earlier collider's side told first; each
// side is told through every component of the collider's object and of its body's object, if another.
// Casts see colliders as they are: RigidBody::setPosition and setRotation, changes of size, centre
// and trigger flag, and new colliders at once; transforms written directly, as of the first cast
// after each step.
class PhysicsWorld : public PhysicsStage {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();

    const PhysicsSettings& settings() const;

    void simulate(float step) override;
    void deliverNotifications() override;

    // Every collider the sphere touches moving from origin along direction for up to maxDistance,
    // nearest first, against the layers in mask; colliders it overlaps at the start come first with
    // distance 0. Ties are ordered by the order the colliders joined the world. Fills hits (cleared
    // first) so that a caller can keep one buffer.
    void sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                       LayerMask mask, std::vector<SphereCastHit>& hits,
                       TriggerHits triggers = TriggerHits::Include) const;
    // The same hits, kept in memo: asked again with the same bits while no collider near the sweep
    // was added, moved, removed or changed since, the cast answers what it found then.
    void sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                       LayerMask mask, SphereCastMemo& memo,
                       TriggerHits triggers = TriggerHits::Include) const;
    std::vector<SphereCastHit> sphereCastAll(const glm::vec3& origin, float radius,
                                             const glm::vec3& direction, float maxDistance, LayerMask mask,
                                             TriggerHits triggers = TriggerHits::Include) const;

private:
    friend class RigidBody;
    friend class Collider;
    struct Impl;
    std::unique_ptr<Impl> impl_;

    static PhysicsWorld* current_;
};

} // namespace Platform
