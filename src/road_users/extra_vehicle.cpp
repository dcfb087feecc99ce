/*
 * Helpers shared by the vehicles: drawing a delay, judging the end of a straight run, and moving a
 * part through its rigid body if it has one.
 */
#include "road_users/extra_vehicle.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"

namespace Verkado {
namespace {

// Squared distance within which a vehicle has reached its end point.
constexpr float endReachSquared = 0.05f;

} // namespace

float ExtraVehicle::RandomSpawnDelay() const {
    const Range delay = SpawnDelay();
    return Platform::Engine::current().random().range(delay.Minimum, delay.Maximum);
}

bool ExtraVehicle::ReachedEnd(const glm::vec3& position, const glm::vec3& end, const glm::vec3& direction) {
    const glm::vec3 toEnd = end - position;
    // Comparing squares avoids a root; 0.05 is a reach of about 0.22. Half a unit past the end
    // fails that test, but there the dot product is negative.
    return glm::dot(toEnd, toEnd) < endReachSquared || glm::dot(toEnd, direction) < 0.0f;
}

void ExtraVehicle::JumpTo(Platform::SceneObject& part, const glm::vec3& position) {
    if (Platform::RigidBody* body = part.getComponent<Platform::RigidBody>()) {
        body->setPosition(position);
    } else {
        part.transform().setPosition(position);
    }
}

void ExtraVehicle::JumpTo(Platform::SceneObject& part, const glm::vec3& position, const glm::quat& rotation) {
    JumpTo(part, position);
    // The rotation takes the same route as the position, body or transform.
    if (Platform::RigidBody* body = part.getComponent<Platform::RigidBody>()) {
        body->setRotation(rotation);
    } else {
        part.transform().setRotation(rotation);
    }
}

} // namespace Verkado
