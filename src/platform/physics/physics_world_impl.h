#pragma once

#include <memory>
#include <vector>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider_index.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_pairs.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_pairs.h"

namespace Platform {

// A notification waiting for delivery. Sides are named by component handle and registration serial:
// a side hears it only while its collider is still in the world under that serial, so a pooled
// object that left and came back never hears about its previous life.
struct Notification {
    enum class Kind : std::uint8_t { TriggerLeft, TriggerEntered, TriggerStayed, Collision };
    Kind kind = Kind::TriggerLeft;
    SlotHandle first;
    SlotHandle second;
    std::uint32_t firstSerial = 0;
    std::uint32_t secondSerial = 0;
    std::vector<ContactPoint> contacts; // collisions, normals towards first
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsSettings& settings);
    ~Impl();

    // Registration (physics_registry.cpp). Colliders get their world shape at once; their Bullet side
    // and their bodies' compounds are built before the next step.
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void attach(ColliderRecord& collider, BodyRecord* body);
    // The group of the index the collider belongs in, for its body and trigger flag.
    static ColliderIndex::Group indexGroupOf(const ColliderRecord& record);
    void colliderChanged(ColliderRecord& record);
    void bodyChanged(BodyRecord& record);
    void adoptExisting();
    void buildPending();
    // The nearest registered body on object or an ancestor.
    static BodyRecord* bodyFor(const SceneObject& object);

    // Bodies on Bullet (physics_bodies.cpp).
    void createRigid(BodyRecord& record);
    void buildBody(BodyRecord& record);
    void applyBodySettings(BodyRecord& record);
    void teleport(BodyRecord& record, const Pose& pose);

    // Bullet side of colliders (physics_colliders.cpp).
    void buildCollider(ColliderRecord& record);
    void releaseBulletShape(ColliderRecord& record);
    // Half the contact offset: each shape of a pair reaches out this far for contacts.
    float reach() const;
    // The collider's shape and bounds, for its objectMatrix, from scratch.
    static void computeShape(ColliderRecord& record);
    // The collider's object is now at objectMatrix (its current matrix).
    void refreshShape(ColliderRecord& record, const glm::mat4& objectMatrix);
    // The collider itself changed (size, centre, radius).
    void rebuildShape(ColliderRecord& record);
    static Pose poseOf(const ColliderRecord& record);
    glm::vec3 bulletSizeOf(const ColliderRecord& record) const;

    // Queries (physics_queries.cpp). Every collider of the index the sweep touches, nearest first, ties
    // in the order the colliders joined the world; answers the columns around the box the sweep
    // stayed in.
    ColliderIndex::CellRange castSphere(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, LayerMask mask, TriggerHits triggers,
                                        std::vector<SphereCastHit>& hits) const;

    // The step (physics_step.cpp).
    void syncFromTransforms();
    // A body whose object changed, or whose colliders' layers may not follow it yet.
    void syncBody(BodyRecord& record);
    // A collider the sync looks at on its own (not on its body's object), whose object changed.
    void syncApart(ColliderRecord& record);
    // The record's entry in syncedColliders, as the record is now.
    void noteSynced(const ColliderRecord& record);
    // Whether an object the collider scan looks at may have changed since it last ran.
    bool collidersMayHaveChanged() const;
    void simulate(float step);
    // Applies drag and notes each body's state as the step begins.
    void beginStep(float step);
    void writeBack();
    void detectTriggers();
    void findNearbyTriggers(ColliderRecord& record);
    // Whether what the record's last trigger test read still holds, so its pairs would come out the same.
    bool triggerTestHolds(const ColliderRecord& record) const;
    void collectContacts();
    void queueStepNotifications();
    void keepTouchingPoints(std::vector<ContactPoint>& contacts) const;
    // Transforms written by game code reach the world at the next step, or earlier at the first query.
    void prepareForQuery();

    // Delivery (physics_notifications.cpp).
    void deliver();
    // notification: the NotificationBits of the call.
    template <class Call>
    void tell(Collider& collider, std::uint32_t serial, std::uint8_t notification, const Call& call);

    PhysicsSettings settings;
    BulletScene bullet;
    ColliderIndex index;
    TriggerPairs triggerPairs;
    ContactPairs contactPairs;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    // What the sync reads of each collider, by its index in colliders, packed so that a scan of
    // thousands of static triggers reads their objects and no records: the object it looks at (null
    // while the collider is on its body's object, which brings it along), and the change serial and
    // layer its record last took from it. While both still match the object, so does the record.
    struct SyncedCollider {
        SceneObject* object = nullptr;
        std::uint32_t serial = 0;
        int layer = 0;
    };
    std::vector<SyncedCollider> syncedColliders;
    // Every object the scan looks at is watched (SceneObject::watchPlacement), so while its world's
    // count of watched changes stays where the last scan saw it, and no entry was noted out of step
    // with its object since, the scan would find nothing: most steps move no static collider.
    std::uint32_t watchedWorld = 0; // its serial: the physics world may outlive it
    std::uint64_t watchedChangesScanned = 0;
    bool collidersOutOfStep = true;
    // The same for each body, by its index in bodies, and whether the colliders on its object are
    // known to be on its layer (not since one was attached or the body was rebuilt).
    struct SyncedBody {
        SceneObject* object = nullptr;
        std::uint32_t serial = 0;
        int layer = 0;
        bool settled = false;
    };
    std::vector<SyncedBody> syncedBodies;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<ColliderRecord*> pendingColliders;
    std::vector<BodyRecord*> pendingBodies;
    std::uint32_t nextSerial = 1;
    bool transformsMayHaveMoved = true;

    TriggerPairs::Changes triggerChanges;
    std::vector<ContactPairs::Began> began;
    std::vector<ColliderPair> ended;
    std::vector<Notification> departures; // "left" for the sides that stay, from colliders that left
    std::vector<Notification> notifications;
    std::vector<Component*> told; // the components of one object being told, in delivery
};

} // namespace Platform
