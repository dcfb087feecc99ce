#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics/bullet_headers.h"
#include "platform/physics/physics_settings.h"

namespace Platform {

// Bullet's dynamics world for the solid colliders, set up for this game's scale: small margins, sleep
// thresholds in our units, explicit collision groups and masks from the layer matrix, and no contacts
// that could not move anything (static or kinematic against static or kinematic).
//
// Bullet's contact breaking threshold and sleep delay are process-wide; the scene sets them when
// made, so one world at a time is what it supports (as PhysicsWorld::current() does).
class BulletScene {
public:
    enum class ObjectKind : int { Body = 1, StaticCollider = 2 };

    explicit BulletScene(const PhysicsSettings& settings);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }

    // Collision group and mask of an object on layer.
    std::uint32_t groupOf(int layer) const { return 1u << (layer & 31); }
    std::uint32_t maskOf(int layer) const { return matrix_.row(layer); }
    // Bullet's box margin for a box of these half extents.
    float marginFor(const btVector3& halfExtents) const;

    void add(btRigidBody& body, int layer);
    void add(btCollisionObject& object, int layer);
    void remove(btCollisionObject& object);

    // One step of step seconds.
    void step(float step);

private:
    struct PairFilter;

    CollisionMatrix matrix_;
    float margin_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

} // namespace Platform
