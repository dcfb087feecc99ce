#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"

namespace Platform {

namespace {

// Unity-like floor for a dynamic body's mass: a body of no mass would be static to Bullet.
constexpr float lightest = 1e-7f;
// Inertia of a body with no solid collider: a ball of a car's size.
constexpr float looseBodyRadius = 0.05f;

bool isIdentity(const Pose& pose) {
    constexpr float tolerance = 1e-6f;
    return glm::all(glm::lessThanEqual(glm::abs(pose.position), glm::vec3(tolerance))) &&
           std::abs(std::abs(pose.rotation.w) - 1.0f) <= tolerance;
}

btVector3 freeAxes(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

} // namespace

void PhysicsWorld::Impl::createRigid(BodyRecord& record) {
    record.compound = std::make_unique<ReachingCompound>(reach(), 0);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record.compound.get());
    record.rigid = std::make_unique<btRigidBody>(info);
    record.rigid->setUserPointer(&record);
    record.rigid->setUserIndex(static_cast<int>(BulletScene::ObjectKind::Body));
    const Pose pose = Pose::of(readPlacement(record));
    record.rigid->setWorldTransform(pose.toBullet());
    record.rigid->setInterpolationWorldTransform(pose.toBullet());
    const RigidBody& body = *record.body;
    record.rigid->setLinearVelocity(toBullet(body.pendingVelocity_));
    record.rigid->setAngularVelocity(toBullet(body.pendingAngularVelocity_));
    if (body.pendingSleep_) {
        record.rigid->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::Impl::buildBody(BodyRecord& record) {
    btRigidBody& rigid = *record.rigid;
    if (record.inBulletWorld) {
        bullet.remove(rigid);
        record.inBulletWorld = false;
    }
    const Pose bodyPose = Pose::of(readPlacement(record));
    record.layer = record.object->layer();
    syncedBodies[record.index].settled = false; // its colliders may be on the layer it had
    record.children.clear();
    for (ColliderRecord* collider : record.colliders) {
        collider->childIndex = -1;
        if (!collider->trigger && collider->bulletShape) {
            collider->childIndex = static_cast<int>(record.children.size());
            record.children.push_back(collider);
        }
    }
    // One collider placed at the body's own pose (a car) is used as it is: cheaper than a compound.
    record.direct =
        record.children.size() == 1 && isIdentity(bodyPose.inverseTimes(poseOf(*record.children.front())));
    auto compound = std::make_unique<ReachingCompound>(reach(), static_cast<int>(record.children.size()));
    if (record.direct) {
        rigid.setCollisionShape(record.children.front()->bulletShape.get());
    } else {
        for (ColliderRecord* collider : record.children) {
            compound->addChildShape(bodyPose.inverseTimes(poseOf(*collider)).toBullet(),
                                    collider->bulletShape.get());
        }
        rigid.setCollisionShape(compound.get());
    }
    record.compound = std::move(compound);
    // Between steps the transform holds the body's pose (written back after each step).
    rigid.setWorldTransform(bodyPose.toBullet());
    rigid.setInterpolationWorldTransform(bodyPose.toBullet());
    applyBodySettings(record);
    bullet.add(rigid, record.layer);
    // Adding a body gives it the world's gravity; a body that does not use it takes it off again.
    if (!record.body->useGravity_) {
        rigid.setGravity(btVector3(0, 0, 0));
    }
    record.inBulletWorld = true;
}

void PhysicsWorld::Impl::applyBodySettings(BodyRecord& record) {
    const RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    record.kinematic = body.kinematic_;
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body is moved from outside; asleep it would stop touching anything.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags);
        const float mass = std::max(body.mass_, lightest);
        btVector3 inertia;
        if (record.children.empty()) {
            const float ball = 0.4f * mass * looseBodyRadius * looseBodyRadius;
            inertia.setValue(ball, ball, ball);
        } else {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        rigid.setMassProps(mass, inertia);
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) {
            rigid.forceActivationState(ACTIVE_TAG);
        }
    }
    rigid.updateInertiaTensor();
    rigid.setLinearFactor(freeAxes(body.freezePositionX_, body.freezePositionY_, body.freezePositionZ_));
    rigid.setAngularFactor(freeAxes(body.freezeRotationX_, body.freezeRotationY_, body.freezeRotationZ_));
    // Drag is applied by the world before each step; Bullet's own damping stays off.
    rigid.setDamping(0.0f, 0.0f);
    rigid.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    // Bodies here are small and turned by game code; the gyroscopic term only costs time.
    int bodyFlags = rigid.getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                         BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY | BT_DISABLE_WORLD_GRAVITY);
    if (!body.useGravity_) {
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    }
    rigid.setFlags(bodyFlags);
}

void PhysicsWorld::Impl::teleport(BodyRecord& record, const Pose& pose) {
    Transform& transform = record.object->transform();
    transform.setPositionAndRotation(pose.position, pose.rotation);
    if (record.kinematic) {
        // A kinematic body follows its transform at the next step, pushing what it meets.
        transformsMayHaveMoved = true;
        return;
    }
    const Pose placed = Pose::of(readPlacement(record));
    record.rigid->setWorldTransform(placed.toBullet());
    record.rigid->setInterpolationWorldTransform(placed.toBullet());
    if (record.inBulletWorld && !record.rigid->isActive()) {
        bullet.world().updateSingleAabb(record.rigid.get()); // the step updates only awake bodies
    }
    for (ColliderRecord* collider : record.colliders) {
        refreshShape(*collider, collider->object == record.object
                                    ? record.objectMatrix
                                    : collider->object->transform().localToWorld());
    }
}

} // namespace Platform
