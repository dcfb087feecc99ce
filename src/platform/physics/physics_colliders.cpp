#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/reaching_shapes.h"

namespace Platform {

namespace {

// Bullet misbehaves on shapes of no size; a collider authored flat still gets a sliver.
constexpr float thinnest = 1e-6f;

} // namespace

Pose PhysicsWorld::Impl::poseOf(const ColliderRecord& record) {
    return {record.shape.center, glm::normalize(glm::quat_cast(record.shape.axes))};
}

float PhysicsWorld::Impl::reach() const {
    return settings.contactOffset * 0.5f;
}

glm::vec3 PhysicsWorld::Impl::bulletSizeOf(const ColliderRecord& record) const {
    if (record.shape.type == ColliderShape::Box) {
        return glm::max(record.shape.halfExtents, glm::vec3(thinnest));
    }
    return {std::max(record.shape.radius, thinnest), 0.0f, 0.0f};
}

void PhysicsWorld::Impl::computeShape(ColliderRecord& record) {
    record.shape = worldShapeOf(*record.collider, record.objectMatrix);
    ++record.shapeChanges;
    record.boundsReach = boundsReachOf(record.shape);
    record.bounds = boundsAround(record.shape.center, record.boundsReach);
}

// Moved without turning or scaling (most steps of a body), the shape and its bounds only shift: its
// axes, extents and the reach of its bounds stay as they were computed, bit for bit.
void PhysicsWorld::Impl::refreshShape(ColliderRecord& record, const glm::mat4& objectMatrix) {
    const bool shifted = sameAxes(objectMatrix, record.objectMatrix);
    record.objectMatrix = objectMatrix;
    record.objectSerial = record.object->transform().changeSerial();
    if (shifted) {
        record.shape.center = glm::vec3(objectMatrix * glm::vec4(record.collider->center(), 1.0f));
        ++record.shapeChanges;
        record.bounds = boundsAround(record.shape.center, record.boundsReach);
    } else {
        computeShape(record);
    }
    index.move(record.leaf, record.bounds);
}

void PhysicsWorld::Impl::rebuildShape(ColliderRecord& record) {
    computeShape(record);
    index.move(record.leaf, record.bounds);
}

void PhysicsWorld::Impl::releaseBulletShape(ColliderRecord& record) {
    if (record.staticObject) {
        bullet.remove(*record.staticObject);
        record.staticObject.reset();
    }
    if (record.childIndex >= 0 && record.body != nullptr) {
        // Keeps the body free of a shape about to go; the body is rebuilt before the next step.
        BodyRecord& body = *record.body;
        if (body.direct) {
            body.rigid->setCollisionShape(body.compound.get());
            body.direct = false;
        } else {
            body.compound->removeChildShape(record.bulletShape.get());
        }
        bodyChanged(body);
    }
    record.childIndex = -1;
    record.bulletShape.reset();
}

void PhysicsWorld::Impl::buildCollider(ColliderRecord& record) {
    record.trigger = record.collider->isTrigger();
    index.regroup(record.leaf, indexGroupOf(record), record.bounds);
    // The shape may have changed (size, centre, trigger flag) since it was last computed.
    rebuildShape(record);
    const glm::vec3 size = bulletSizeOf(record);
    const bool solid = !record.trigger;
    const bool shapeCurrent = record.bulletShape && record.bulletSize == size;
    const bool staticCurrent = (record.staticObject != nullptr) == (solid && record.body == nullptr) &&
                               (!record.staticObject || record.staticLayer == record.layer);
    if (solid && shapeCurrent && staticCurrent) {
        // Only the centre may have moved.
        if (record.staticObject) {
            record.staticObject->setWorldTransform(poseOf(record).toBullet());
            bullet.world().updateSingleAabb(record.staticObject.get());
        } else {
            bodyChanged(*record.body);
        }
        return;
    }
    releaseBulletShape(record);
    if (!solid) {
        return;
    }
    if (record.shape.type == ColliderShape::Box) {
        const btVector3 halfExtents = toBullet(size);
        auto box = std::make_unique<ReachingBox>(reach(), halfExtents);
        box->setMargin(bullet.marginFor(halfExtents));
        record.bulletShape = std::move(box);
    } else {
        record.bulletShape = std::make_unique<ReachingSphere>(reach(), size.x);
    }
    record.bulletSize = size;
    if (record.body == nullptr) {
        record.staticObject = std::make_unique<btCollisionObject>();
        record.staticObject->setCollisionShape(record.bulletShape.get());
        record.staticObject->setWorldTransform(poseOf(record).toBullet());
        record.staticObject->setUserPointer(&record);
        record.staticObject->setUserIndex(static_cast<int>(BulletScene::ObjectKind::StaticCollider));
        record.staticLayer = record.layer;
        bullet.add(*record.staticObject, record.layer);
    } else {
        bodyChanged(*record.body);
    }
}

} // namespace Platform
