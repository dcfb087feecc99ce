#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_queries.h"

namespace Platform {

namespace {

// Turning an object changes its matrix's column lengths by rounding only; a real change of scale is
// far larger.
bool sameScale(const glm::mat4& a, const glm::mat4& b) {
    // Moved without turning (a tram's cart on a straight): the same columns, the same lengths.
    if (sameAxes(a, b)) {
        return true;
    }
    constexpr float rounding = 1e-5f;
    for (int i = 0; i < 3; ++i) {
        const float before = glm::length(glm::vec3(b[i]));
        if (std::abs(glm::length(glm::vec3(a[i])) - before) > rounding * std::max(1.0f, before)) {
            return false;
        }
    }
    return true;
}

// Whether a transform moved since the physics world last read or wrote it: a matrix recomputed from
// the same placement is the same bit for bit, so this needs no tolerance.
bool unchanged(const glm::mat4& now, const glm::mat4& known) {
    return std::memcmp(&now, &known, sizeof(glm::mat4)) == 0;
}

// The object's world matrix when it moved since the physics world last read or wrote it, else null
// (and the record keeps the serial it has now seen).
template <class Record> const glm::mat4* movedMatrix(Record& record) {
    if (!mayHaveMoved(record)) {
        return nullptr;
    }
    const Transform& transform = record.object->transform();
    const glm::mat4& matrix = transform.localToWorld();
    if (unchanged(matrix, record.objectMatrix)) {
        record.objectSerial = transform.changeSerial();
        return nullptr;
    }
    return &matrix;
}

// Bullet's pose of the body's object at matrix. The rotation comes from the matrix's axes alone, so it
// is worked out again only when they changed (a tram's cart moving on a straight keeps them).
btTransform bulletPoseOf(BodyRecord& record, const glm::mat4& matrix) {
    const glm::vec3 position(matrix[3]);
    if (!record.synced || !sameAxes(matrix, record.syncedMatrix)) {
        record.synced = true;
        record.syncedMatrix = matrix;
        record.syncedBasis = Pose::of(matrix).toBullet().getBasis();
    }
    return btTransform(record.syncedBasis, toBullet(position));
}

} // namespace

// Picks up what game code did to transforms and layers since the last step: a moved dynamic body is
// teleported, a moved kinematic body is swept to its new pose by the step, a moved static collider
// jumps. A change of size or layer rebuilds the Bullet side.
void PhysicsWorld::Impl::syncFromTransforms() {
    // Nothing below adds or removes records: the lists keep their size.
    const std::size_t bodyCount = bodies.size();
    for (std::size_t i = 0; i < bodyCount; ++i) {
        SyncedBody& synced = syncedBodies[i];
        if (synced.settled && synced.layer == synced.object->layer() &&
            synced.serial == synced.object->transform().changeSerial()) {
            continue;
        }
        BodyRecord& record = *bodies[i];
        syncBody(record);
        synced = {record.object, record.objectSerial, record.layer, true};
    }
    if (!collidersMayHaveChanged()) {
        return;
    }
    // Read first: a change made while the scan runs is seen by the next one.
    const World* world = World::find(watchedWorld);
    watchedChangesScanned = world != nullptr ? world->watchedChanges() : 0;
    collidersOutOfStep = false;
    // Colliders on their body's own object were brought along with it.
    const std::size_t colliderCount = colliders.size();
    for (std::size_t i = 0; i < colliderCount; ++i) {
        SyncedCollider& synced = syncedColliders[i];
        if (synced.object == nullptr || (synced.layer == synced.object->layer() &&
                                         synced.serial == synced.object->transform().changeSerial())) {
            continue;
        }
        ColliderRecord& record = *colliders[i];
        syncApart(record);
        synced.serial = record.objectSerial;
        synced.layer = record.layer;
        collidersOutOfStep = collidersOutOfStep || synced.layer != synced.object->layer() ||
                             synced.serial != synced.object->transform().changeSerial();
    }
}

bool PhysicsWorld::Impl::collidersMayHaveChanged() const {
    if (collidersOutOfStep) {
        return true;
    }
    if (syncedColliders.empty()) {
        return false;
    }
    const World* world = World::find(watchedWorld);
    return world == nullptr || world->watchedChanges() != watchedChangesScanned;
}

void PhysicsWorld::Impl::syncBody(BodyRecord& record) {
    const int layer = record.object->layer();
    if (layer != record.layer) {
        bodyChanged(record);
    }
    // The body may have been rebuilt on its new layer already; its colliders are looked at apart.
    for (ColliderRecord* collider : record.colliders) {
        if (collider->object == record.object && collider->layer != layer) {
            collider->layer = layer;
            colliderChanged(*collider);
        }
    }
    const glm::mat4* moved = movedMatrix(record);
    if (moved == nullptr) {
        return;
    }
    const glm::mat4& matrix = *moved;
    const bool rescaled = !sameScale(matrix, record.objectMatrix);
    readPlacement(record);
    const btTransform pose = bulletPoseOf(record, matrix);
    record.rigid->setWorldTransform(pose);
    if (!record.kinematic) {
        record.rigid->setInterpolationWorldTransform(pose);
        record.rigid->activate();
    }
    for (ColliderRecord* collider : record.colliders) {
        if (collider->object == record.object) {
            refreshShape(*collider, matrix);
            if (rescaled) {
                colliderChanged(*collider);
            }
        }
    }
}

void PhysicsWorld::Impl::syncApart(ColliderRecord& record) {
    const int layer = record.object->layer();
    if (layer != record.layer) {
        record.layer = layer;
        colliderChanged(record);
    }
    const glm::mat4* moved = movedMatrix(record);
    if (moved == nullptr) {
        return;
    }
    const glm::mat4& matrix = *moved;
    const bool rescaled = !sameScale(matrix, record.objectMatrix);
    refreshShape(record, matrix);
    if (record.trigger) {
        return;
    }
    if (rescaled) {
        colliderChanged(record);
    } else if (record.body != nullptr && record.body->direct) {
        bodyChanged(*record.body); // no longer at the body's own pose: it needs a compound
    } else if (record.body != nullptr && record.childIndex >= 0) {
        BodyRecord& body = *record.body;
        const Pose bodyPose = Pose::of(body.objectMatrix);
        body.compound->updateChildTransform(record.childIndex,
                                            bodyPose.inverseTimes(poseOf(record)).toBullet());
        if (body.inBulletWorld && !body.rigid->isActive()) {
            bullet.world().updateSingleAabb(body.rigid.get()); // the step updates only awake bodies
        }
    } else if (record.staticObject) {
        record.staticObject->setWorldTransform(poseOf(record).toBullet());
        bullet.world().updateSingleAabb(record.staticObject.get());
    }
}

void PhysicsWorld::Impl::noteSynced(const ColliderRecord& record) {
    SceneObject* looked = record.onBodyObject ? nullptr : record.object;
    SyncedCollider& synced = syncedColliders[record.index];
    if (synced.object != nullptr) {
        synced.object->unwatchPlacement();
    }
    synced = {looked, record.objectSerial, record.layer};
    if (looked == nullptr) {
        return;
    }
    looked->watchPlacement();
    watchedWorld = looked->world().serial();
    collidersOutOfStep = collidersOutOfStep || record.layer != looked->layer() ||
                         record.objectSerial != looked->transform().changeSerial();
}

void PhysicsWorld::Impl::prepareForQuery() {
    if (!pendingColliders.empty() || !pendingBodies.empty()) { // most casts find nothing to build
        buildPending();
    }
    if (transformsMayHaveMoved) {
        syncFromTransforms();
        transformsMayHaveMoved = false;
    }
}

void PhysicsWorld::Impl::beginStep(float step) {
    for (const auto& owned : bodies) {
        BodyRecord& record = *owned;
        btRigidBody& rigid = *record.rigid;
        record.awakeBefore = !record.kinematic && rigid.isActive();
        record.poseBefore = rigid.getWorldTransform();
        if (!record.awakeBefore) {
            continue;
        }
        const RigidBody& body = *record.body;
        if (body.drag_ > 0.0f) {
            rigid.setLinearVelocity(rigid.getLinearVelocity() * std::max(0.0f, 1.0f - body.drag_ * step));
        }
        if (body.angularDrag_ > 0.0f) {
            rigid.setAngularVelocity(rigid.getAngularVelocity() *
                                     std::max(0.0f, 1.0f - body.angularDrag_ * step));
        }
    }
}

// Dynamic bodies the step moved write their poses to their transforms. The transform of a body the
// step left where it was (waiting in a queue, asleep) already holds its pose; one that did not turn
// keeps its rotation as it is rather than the same rotation converted back from Bullet's.
void PhysicsWorld::Impl::writeBack() {
    for (const auto& owned : bodies) {
        BodyRecord& record = *owned;
        // A body that fell asleep in this step still moved in it.
        if (record.kinematic || !(record.awakeBefore || record.rigid->isActive())) {
            continue;
        }
        const btTransform& now = record.rigid->getWorldTransform();
        const bool turned = !(now.getBasis() == record.poseBefore.getBasis());
        if (!turned && toGlm(now.getOrigin()) == toGlm(record.poseBefore.getOrigin())) {
            continue;
        }
        Transform& transform = record.object->transform();
        if (turned) {
            const Pose pose = Pose::of(now);
            transform.setPositionAndRotation(pose.position, pose.rotation);
        } else {
            transform.setPosition(toGlm(now.getOrigin()));
        }
        readPlacement(record);
        syncedBodies[record.index].serial = record.objectSerial;
        for (ColliderRecord* collider : record.colliders) {
            refreshShape(*collider, collider->object == record.object
                                        ? record.objectMatrix
                                        : collider->object->transform().localToWorld());
        }
    }
}

// A trigger pair is a trigger and a collider overlapping it, on layers that collide, at least one of
// them on a rigid body and not both on the same one. So every pair has a collider on a body, and is
// found from it: each looks for static triggers around it and, when it is a trigger itself, for every
// other collider. A pair on two bodies, or of a moving and a static trigger, may be found from both
// sides; sorting drops the repeat.
//
// A solid collider keeps the static triggers found around it, and looks again only once it has moved
// past the margin it looked within, or the static triggers changed: most steps of a car then test the
// one or two triggers near it. One that has not moved since (a car waiting) keeps the pairs it found.
void PhysicsWorld::Impl::detectTriggers() {
    std::vector<ColliderPair>& found = triggerPairs.overlapsNow();
    const CollisionMatrix& matrix = settings.collisionMatrix;
    for (const auto& body : bodies) {
        for (ColliderRecord* moving : body->colliders) {
            const auto overlapping = [&](ColliderRecord& other) {
                if (other.body == moving->body || !(moving->trigger || other.trigger) ||
                    !matrix.collides(moving->layer, other.layer) || !touches(moving->bounds, other.bounds)) {
                    return false;
                }
                // The trigger first, the earlier of two triggers: the same test whichever side asks.
                const bool movingFirst = moving->trigger && (!other.trigger || moving->serial < other.serial);
                const ColliderRecord& first = movingFirst ? *moving : other;
                const ColliderRecord& second = movingFirst ? other : *moving;
                return overlaps(first.shape, second.shape);
            };
            if (moving->trigger) {
                index.query(moving->bounds, ColliderIndex::allGroups, [&](ColliderRecord& other) {
                    if (overlapping(other)) {
                        found.push_back(ColliderPair::of(*moving, moving->serial, other, other.serial));
                    }
                });
                continue;
            }
            // Kept pairs were found within bounds it still has, so the triggers around it hold too.
            TriggerTest& test = moving->triggerTest;
            if (triggerTestHolds(*moving)) {
                found.insert(found.end(), test.pairs.begin(), test.pairs.end());
                continue;
            }
            findNearbyTriggers(*moving);
            const std::size_t first = found.size();
            for (ColliderRecord* trigger : moving->nearbyTriggers) {
                if (overlapping(*trigger)) {
                    found.push_back(ColliderPair::of(*moving, moving->serial, *trigger, trigger->serial));
                }
            }
            // Kept only once it stands still: a car on the move finds new pairs every step.
            const bool standing = test.lastShapeChanges == moving->shapeChanges;
            test.lastShapeChanges = moving->shapeChanges;
            if (!standing) {
                continue;
            }
            test.pairs.assign(found.begin() + static_cast<std::ptrdiff_t>(first), found.end());
            test.shapeChanges = moving->shapeChanges;
            test.layer = moving->layer;
            test.serial = moving->serial;
            test.staticTriggersVersion = index.staticTriggersVersion();
        }
    }
    triggerPairs.finishStep(triggerChanges);
}

// The test reads the collider's shape (its bounds come from it), layer and serial, and of each nearby
// trigger its shape, bounds, layer and serial: the static triggers' version moves on with every trigger
// added, moved, resized, removed or rebuilt (as a change of layer rebuilds it).
bool PhysicsWorld::Impl::triggerTestHolds(const ColliderRecord& record) const {
    const TriggerTest& test = record.triggerTest;
    // What changes most often first: a moving car's shape.
    return test.shapeChanges == record.shapeChanges &&
           test.staticTriggersVersion == index.staticTriggersVersion() && test.layer == record.layer &&
           test.serial == record.serial;
}

void PhysicsWorld::Impl::findNearbyTriggers(ColliderRecord& record) {
    // A few steps of a fast car.
    constexpr float margin = 0.1f;
    const Aabb& bounds = record.bounds;
    const Aabb& searched = record.nearbyBounds;
    if (record.nearbyVersion == index.staticTriggersVersion() &&
        glm::all(glm::greaterThanEqual(bounds.min, searched.min)) &&
        glm::all(glm::lessThanEqual(bounds.max, searched.max))) {
        return;
    }
    record.nearbyBounds = {bounds.min - glm::vec3(margin), bounds.max + glm::vec3(margin)};
    record.nearbyVersion = index.staticTriggersVersion();
    record.nearbyTriggers.clear();
    index.query(record.nearbyBounds, ColliderIndex::bit(ColliderIndex::Group::StaticTrigger),
                [&](ColliderRecord& trigger) {
                    if (touches(record.nearbyBounds, trigger.bounds)) {
                        record.nearbyTriggers.push_back(&trigger);
                    }
                });
}

namespace {

ColliderRecord* colliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == static_cast<int>(BulletScene::ObjectKind::StaticCollider)) {
        return static_cast<ColliderRecord*>(object.getUserPointer());
    }
    const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size()) {
        return body->children[static_cast<std::size_t>(childIndex)];
    }
    return body->children.size() == 1 ? body->children.front() : nullptr;
}

} // namespace

// One touch per manifold and collider pair (a compound's manifold may hold points of several of its
// colliders).
void PhysicsWorld::Impl::collectContacts() {
    btCollisionDispatcher& dispatcher = bullet.dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        ContactPairs::Touch touch;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* a = colliderOf(*manifold->getBody0(), point.m_index0);
            ColliderRecord* b = colliderOf(*manifold->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr) {
                continue;
            }
            const ColliderPair pair = ColliderPair::of(*a, a->serial, *b, b->serial);
            if (touch.source != nullptr && touch.pair.key != pair.key) {
                contactPairs.add(touch);
                touch = {};
            }
            touch.closest =
                touch.source == nullptr ? point.getDistance() : std::min(touch.closest, point.getDistance());
            touch.pair = pair;
            touch.source = manifold;
        }
        if (touch.source != nullptr) {
            contactPairs.add(touch);
        }
    }
    contactPairs.finishStep(began);
}

// A manifold also holds reaching points of parts still apart; the game hears of the points where
// the shapes touch (a pair begins touching only with such a point, so one is always left).
void PhysicsWorld::Impl::keepTouchingPoints(std::vector<ContactPoint>& contacts) const {
    const float touching = contactPairs.releaseDistance();
    std::erase_if(contacts, [touching](const ContactPoint& point) { return point.separation > touching; });
}

void PhysicsWorld::Impl::queueStepNotifications() {
    notifications.clear();
    std::swap(notifications, departures);
    const auto queuePairs = [this](const std::vector<ColliderPair>& pairs, Notification::Kind kind) {
        for (const ColliderPair& pair : pairs) {
            Notification notification;
            notification.kind = kind;
            notification.first = pair.first->handle;
            notification.second = pair.second->handle;
            notification.firstSerial = pair.first->serial;
            notification.secondSerial = pair.second->serial;
            notifications.push_back(std::move(notification));
        }
    };
    queuePairs(triggerChanges.left, Notification::Kind::TriggerLeft);
    queuePairs(triggerChanges.entered, Notification::Kind::TriggerEntered);
    queuePairs(triggerChanges.stayed, Notification::Kind::TriggerStayed);
    for (const ContactPairs::Began& contact : began) {
        Notification notification;
        notification.kind = Notification::Kind::Collision;
        notification.first = contact.pair.first->handle;
        notification.second = contact.pair.second->handle;
        notification.firstSerial = contact.pair.first->serial;
        notification.secondSerial = contact.pair.second->serial;
        const void* previous = nullptr;
        for (std::size_t t = contact.first; t < contact.first + contact.count; ++t) {
            const void* source = contactPairs.touches()[t].source;
            if (source == previous) {
                continue; // one manifold, its points already taken
            }
            previous = source;
            const auto* manifold = static_cast<const btPersistentManifold*>(source);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                ColliderRecord* a = colliderOf(*manifold->getBody0(), point.m_index0);
                ColliderRecord* b = colliderOf(*manifold->getBody1(), point.m_index1);
                const bool firstIsA = a == contact.pair.first && b == contact.pair.second;
                if (!firstIsA && !(b == contact.pair.first && a == contact.pair.second)) {
                    continue;
                }
                // Bullet's normal points from body 1 towards body 0.
                const glm::vec3 normal = toGlm(point.m_normalWorldOnB);
                ContactPoint contactPoint;
                contactPoint.point =
                    (toGlm(point.getPositionWorldOnA()) + toGlm(point.getPositionWorldOnB())) * 0.5f;
                contactPoint.normal = firstIsA ? normal : -normal;
                contactPoint.separation = point.getDistance();
                notification.contacts.push_back(contactPoint);
            }
        }
        keepTouchingPoints(notification.contacts);
        notifications.push_back(std::move(notification));
    }
}

void PhysicsWorld::Impl::simulate(float step) {
    buildPending();
    syncFromTransforms();
    buildPending(); // what the sync found resized or moved to another layer
    beginStep(step);
    bullet.step(step);
    writeBack();
    detectTriggers();
    collectContacts();
    queueStepNotifications();
    transformsMayHaveMoved = false;
}

} // namespace Platform
