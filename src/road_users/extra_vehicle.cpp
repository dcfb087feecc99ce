#include "road_users/extra_vehicle.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"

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
    return glm::dot(toEnd, toEnd) < endReachSquared || glm::dot(toEnd, direction) < 0.0f;
}

} // namespace Verkado
