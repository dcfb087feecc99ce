#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_headers.h"
#include "platform/physics/collider_index.h"
#include "platform/physics/collider_pair.h"
#include "platform/physics/reaching_shapes.h"
#include "platform/physics/world_shape.h"

namespace Platform {

class Collider;
class RigidBody;
class SceneObject;
struct BodyRecord;

// What a solid collider's overlap test against its nearby static triggers read: its own shape (as of
// its count of shape changes), layer and serial, and the static triggers' version.
struct TriggerTest {
    std::uint32_t shapeChanges = 0;     // 0: not kept yet (a registered collider's shape has been worked out)
    std::uint32_t lastShapeChanges = 0; // as the last step's test found it
    int layer = 0;
    std::uint32_t serial = 0;
    std::uint32_t staticTriggersVersion = 0;
    std::vector<ColliderPair> pairs;
};

// What the physics world keeps for one registered collider.
struct alignas(64) ColliderRecord {
    // What every step reads of every record comes first, together: the sync's move check, the
    // trigger tests' filters and bounds (a level copied many times over holds more records than the
    // caches do).
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    BodyRecord* body = nullptr;
    int layer = 0;
    bool onBodyObject = false;      // attached to a body on its own object, which moves it
    bool trigger = false;           // as the world last applied it
    bool pending = false;           // its Bullet side needs building before the next step
    std::uint32_t objectSerial = 0; // the transform's change serial with objectMatrix
    std::uint32_t serial = 0;       // order of joining the world: the identity of its pairs
    Aabb bounds;                    // of shape, exactly

    // Then what a move of its object reads and writes, in the order it does.
    glm::mat4 objectMatrix{0.0f}; // the object's matrix the shape was computed from
    WorldShape shape;
    std::uint32_t shapeChanges = 0; // counts every time shape was worked out again
    glm::vec3 boundsReach{0.0f};    // of shape: bounds is the box this far around its centre
    ColliderIndex::Leaf leaf;

    // A solid collider on a body: the static triggers whose bounds touch nearbyBounds (its bounds and a
    // margin), as of the index's staticTriggersVersion() nearbyVersion.
    std::uint32_t nearbyVersion = 0;
    Aabb nearbyBounds;
    std::vector<ColliderRecord*> nearbyTriggers;
    // The pairs it made with those triggers when last tested, and what the test read then: the result
    // holds while none of it changed (a car waiting in a queue).
    TriggerTest triggerTest;

    SlotHandle handle;     // the collider component's handle, for notifications delivered later
    std::size_t index = 0; // in the world's list

    // Solid colliders only: the Bullet shape (scaled, in world units) and, without a body, the static
    // object that carries it.
    std::unique_ptr<btCollisionShape> bulletShape;
    glm::vec3 bulletSize{0.0f}; // half extents, or the radius in x, the shape was built with
    std::unique_ptr<btCollisionObject> staticObject;
    int staticLayer = 0;
    int childIndex = -1; // in the body's compound (0 when the body uses the shape directly)
};

// What the physics world keeps for one registered rigid body.
struct alignas(64) BodyRecord {
    // What the passes before and after Bullet's step read of every body, on its first two cache lines:
    // a level copied many times over holds more bodies than the caches do.
    std::unique_ptr<btRigidBody> rigid;
    RigidBody* body = nullptr;
    SceneObject* object = nullptr;
    bool kinematic = false;
    // As the step began: whether the body was simulated, and its pose.
    bool awakeBefore = false;
    int layer = 0;
    std::uint32_t objectSerial = 0;         // the transform's change serial with objectMatrix
    std::vector<ColliderRecord*> colliders; // attached, solid and trigger
    btTransform poseBefore;

    std::size_t index = 0;
    glm::mat4 objectMatrix{0.0f}; // the object's matrix as last read or written

    // The body's shape, or empty while its only solid collider's shape is used directly (direct).
    std::unique_ptr<ReachingCompound> compound;
    bool direct = false;
    bool inBulletWorld = false;
    std::vector<ColliderRecord*> children; // the solid ones, by compound child index

    bool pending = false; // compound or settings need rebuilding before the next step

    // The rotation the sync last gave Bullet, and the object's matrix it came from (its axes count).
    bool synced = false;
    glm::mat4 syncedMatrix{0.0f};
    btMatrix3x3 syncedBasis;
};

// Notes the record's object's world matrix as it is now; while the transform's change serial stays the
// same, so does the matrix.
template <class Record> const glm::mat4& readPlacement(Record& record) {
    const Transform& transform = record.object->transform();
    record.objectMatrix = transform.localToWorld();
    record.objectSerial = transform.changeSerial();
    return record.objectMatrix;
}

// Whether two world matrices have the same axes (rotation and scale) bit for bit: a move without a
// turn keeps them.
inline bool sameAxes(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, 3 * sizeof(glm::vec4)) == 0;
}

// Whether the record's object may have moved since its placement was read: only then is its matrix
// worth comparing.
template <class Record> bool mayHaveMoved(const Record& record) {
    return record.object->transform().changeSerial() != record.objectSerial;
}

} // namespace Platform
