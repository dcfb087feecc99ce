/*
 * Registers rigid bodies and colliders with the physics world and ties each collider to the
 * nearest registered body at or above its object. A component's record_ points to its record while
 * it is registered; the world's lists own the records, and syncedBodies and syncedColliders run
 * parallel to them by index. Adding or removing a component changes the links and the collider
 * index at once and puts the affected records on the pending lists. buildPending then works those
 * lists off before a query or during a step. Removal must take a record out of every list that
 * points to it before the record is destroyed.
 */
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigid_body.h"

namespace Platform {

// Starts at the object itself and climbs through its parents, so the closest body wins over one
// further up. A body whose record_ is null is passed over, which removeBody relies on to find the
// next body.
BodyRecord* PhysicsWorld::Impl::bodyFor(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        for (RigidBody* body : o->getComponents<RigidBody>()) {
            if (body->record_ != nullptr) {
                return body->record_;
            }
        }
    }
    return nullptr;
}

namespace {

// Removes in constant time by moving the last record into the gap, so list order is not kept. With
// 5 records, removing index 1 moves record 4 there and sets its index to 1. The index is copied
// first because the move assignment destroys the record that the reference names.
template <class Record> void removeFromList(std::vector<std::unique_ptr<Record>>& list, Record& record) {
    const std::size_t index = record.index;
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
}

} // namespace

// Shapes count as touching within the collision margin, and as apart again beyond four margins.
PhysicsWorld::Impl::Impl(const PhysicsSettings& physicsSettings)
    : settings(physicsSettings), bullet(physicsSettings),
      contactPairs(physicsSettings.collisionMargin, 4.0f * physicsSettings.collisionMargin) {}

PhysicsWorld::Impl::~Impl() {
    // Components outlive the world: unhook them, keeping what they would want back in a new world.
    for (auto& record : bodies) {
        RigidBody& body = *record->body;
        body.pendingVelocity_ = toGlm(record->rigid->getLinearVelocity());
        body.pendingAngularVelocity_ = toGlm(record->rigid->getAngularVelocity());
        body.record_ = nullptr;
        if (record->inBulletWorld) {
            bullet.remove(*record->rigid);
        }
    }
    for (auto& record : colliders) {
        record->collider->record_ = nullptr;
        if (record->staticObject) {
            bullet.remove(*record->staticObject);
        }
        index.remove(record->leaf);
    }
    for (const SyncedCollider& synced : syncedColliders) {
        // The entry is null for a collider on its body's own object, which noteSynced never
        // started watching.
        if (synced.object != nullptr) {
            synced.object->unwatchPlacement();
        }
    }
    // Compounds refer to collider shapes: drop the bodies first.
    bodies.clear();
    colliders.clear();
    syncedColliders.clear();
    syncedBodies.clear();
}

// Takes in components that were active before this world existed. They are gathered first and
// registered afterwards.
void PhysicsWorld::Impl::adoptExisting() {
    if (!Engine::exists()) {
        return;
    }
    World& world = Engine::current().world();
    std::vector<RigidBody*> bodiesFound;
    std::vector<Collider*> collidersFound;
    world.forEachObject([&](SceneObject& object) {
        for (const auto& component : object.components()) {
            if (!component->isActiveAndEnabled()) {
                continue;
            }
            if (auto* body = dynamic_cast<RigidBody*>(component.get())) {
                bodiesFound.push_back(body);
            } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                collidersFound.push_back(collider);
            }
        }
        return false;
    });
    for (RigidBody* body : bodiesFound) {
        addBody(*body);
    }
    // Bodies are registered by now, so each collider finds its final body in one go and addBody
    // has none of them to take over.
    for (Collider* collider : collidersFound) {
        addCollider(*collider);
    }
}

void PhysicsWorld::Impl::addBody(RigidBody& body) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& added = *record;
    added.body = &body;
    added.object = &body.object();
    // The size before push_back is the slot the record is about to get; syncedBodies grows in
    // step, so the same index serves both lists.
    added.index = bodies.size();
    added.layer = added.object->layer();
    added.kinematic = body.kinematic_;
    bodies.push_back(std::move(record));
    syncedBodies.emplace_back(); // not settled: the first sync looks at it in full
    body.record_ = &added;
    createRigid(added);
    // Colliders below that so far belonged to an ancestor's body, or to none, now move with this one.
    for (Collider* collider : added.object->getComponentsInChildren<Collider>()) {
        ColliderRecord* colliderRecord = collider->record_;
        // A collider with a nearer body of its own keeps it: bodyFor then returns that body rather
        // than the added one. An unregistered collider has no record and is skipped; its own
        // addCollider will find this body.
        if (colliderRecord != nullptr && colliderRecord->body != &added &&
            Impl::bodyFor(*colliderRecord->object) == &added) {
            if (colliderRecord->body != nullptr) {
                releaseBulletShape(*colliderRecord);
                // attach only appends to the new body's list, so the old body has to let go of the
                // collider here or both would list it.
                std::erase(colliderRecord->body->colliders, colliderRecord);
                bodyChanged(*colliderRecord->body);
            }
            attach(*colliderRecord, &added);
            colliderChanged(*colliderRecord);
        }
    }
    bodyChanged(added);
}

// Requires a registered body. Velocities are saved while the Bullet body still exists, as the
// record and its rigid body are gone at the end.
void PhysicsWorld::Impl::removeBody(RigidBody& body) {
    BodyRecord& record = *body.record_;
    body.pendingVelocity_ = toGlm(record.rigid->getLinearVelocity());
    body.pendingAngularVelocity_ = toGlm(record.rigid->getAngularVelocity());
    body.pendingSleep_ = false;
    body.record_ = nullptr;
    if (record.inBulletWorld) {
        bullet.remove(*record.rigid);
    }
    // Its colliders fall back to the next body up, or become static, unless they are leaving too.
    for (ColliderRecord* collider : record.colliders) {
        releaseBulletShape(*collider);
        contactPairs.forget(collider->serial);
        // With record_ already null, bodyFor cannot return this record, so attach appends to
        // another body's list and never to the one being looped over.
        attach(*collider, Impl::bodyFor(*collider->object));
        if (collider->body != nullptr) {
            bodyChanged(*collider->body);
        }
        colliderChanged(*collider);
    }
    // A pointer left in pendingBodies would be followed by the next buildPending after the record
    // is destroyed.
    std::erase(pendingBodies, &record);
    syncedBodies[record.index] = syncedBodies.back(); // as removeFromList moves the last record
    syncedBodies.pop_back();
    removeFromList(bodies, record);
}

void PhysicsWorld::Impl::addCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    ColliderRecord& added = *record;
    added.collider = &collider;
    added.object = &collider.object();
    added.handle = collider.handle();
    // Each registration takes a fresh serial, so a collider that is removed and added again is
    // told apart from its earlier self.
    added.serial = nextSerial++;
    added.index = colliders.size();
    added.layer = added.object->layer();
    added.trigger = collider.isTrigger();
    readPlacement(added);
    computeShape(added);
    // The placement and shape are worked out first because the index files the collider by its
    // bounds. The group given here is provisional: attach regroups the leaf once the body is
    // known.
    index.insert(added.leaf, added.bounds, added, indexGroupOf(added));
    colliders.push_back(std::move(record));
    syncedColliders.emplace_back(); // filled in by attach
    collider.record_ = &added;
    attach(added, Impl::bodyFor(*added.object));
    if (added.body != nullptr) {
        bodyChanged(*added.body);
    }
    colliderChanged(added);
}

// Trigger pairs that end here are reported through departures, which the next step sends ahead of
// its own notifications. Contact pairs are forgotten without any notification.
void PhysicsWorld::Impl::removeCollider(Collider& collider) {
    ColliderRecord& record = *collider.record_;
    ended.clear();
    triggerPairs.forget(record.serial, ended);
    for (const ColliderPair& pair : ended) {
        // Example: in a pair with serials 4 and 9, removing the second collider leaves firstSerial
        // 4 and secondSerial 0. Handles are stored rather than record pointers because this record
        // is gone before the notification is delivered.
        const bool firstStays = pair.second == &record;
        Notification left;
        left.kind = Notification::Kind::TriggerLeft;
        left.first = pair.first->handle;
        left.second = pair.second->handle;
        // The departing side keeps serial 0, which no registration has, so only the other side hears it.
        left.firstSerial = firstStays ? pair.first->serial : 0;
        left.secondSerial = firstStays ? 0 : pair.second->serial;
        departures.push_back(std::move(left));
    }
    contactPairs.forget(record.serial);
    index.remove(record.leaf);
    releaseBulletShape(record);
    if (record.body != nullptr) {
        std::erase(record.body->colliders, &record);
        bodyChanged(*record.body);
    }
    collider.record_ = nullptr;
    std::erase(pendingColliders, &record);
    // Balances the watchPlacement call made by noteSynced, and has to happen before the entry is
    // overwritten below.
    if (SceneObject* looked = syncedColliders[record.index].object) {
        looked->unwatchPlacement();
    }
    syncedColliders[record.index] = syncedColliders.back(); // as removeFromList moves the last record
    syncedColliders.pop_back();
    removeFromList(colliders, record);
}

// Sets the collider's body, which may be null for a static one, and refreshes everything derived
// from it: the index group and the synced entry. It does not touch the previous body's list, and
// the collider must already have its slot in syncedColliders.
void PhysicsWorld::Impl::attach(ColliderRecord& collider, BodyRecord* body) {
    collider.body = body;
    collider.onBodyObject = body != nullptr && body->object == collider.object;
    if (body != nullptr) {
        body->colliders.push_back(&collider);
        syncedBodies[body->index].settled = false; // the collider's layer is its own object's
    }
    index.regroup(collider.leaf, indexGroupOf(collider), collider.bounds);
    noteSynced(collider);
}

// Having a body is what counts, not actual motion: a collider on a kinematic or sleeping body is
// still Moving. detectTriggers starts from the colliders on bodies and looks up StaticTrigger
// alone for solid ones.
ColliderIndex::Group PhysicsWorld::Impl::indexGroupOf(const ColliderRecord& record) {
    if (record.body != nullptr) {
        return ColliderIndex::Group::Moving;
    }
    return record.trigger ? ColliderIndex::Group::StaticTrigger : ColliderIndex::Group::StaticSolid;
}

void PhysicsWorld::Impl::colliderChanged(ColliderRecord& record) {
    // A new layer is read at once while the rest waits for the build: casts kept from before must see it.
    index.touch(record.leaf);
    // The flag keeps a record from being queued twice, however many changes it sees before the
    // next build.
    if (!record.pending) {
        record.pending = true;
        pendingColliders.push_back(&record);
    }
}

void PhysicsWorld::Impl::bodyChanged(BodyRecord& record) {
    if (!record.pending) {
        record.pending = true;
        pendingBodies.push_back(&record);
    }
}

// simulate calls this before and after syncing transforms, and prepareForQuery calls it when
// something is queued, so a query does not meet records still waiting from earlier registrations.
void PhysicsWorld::Impl::buildPending() {
    // Colliders first: a body's compound is made of their shapes.
    for (ColliderRecord* record : pendingColliders) {
        record->pending = false;
        buildCollider(*record);
    }
    pendingColliders.clear();
    for (BodyRecord* record : pendingBodies) {
        record->pending = false;
        buildBody(*record);
    }
    pendingBodies.clear();
}

} // namespace Platform
