#include "road_users/pedestrian_path.h"

#include <limits>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"

namespace Verkado {

glm::vec3 PedestrianPath::GetClosestStopPositions(const glm::vec3& pos) const {
    glm::vec3 closest = pos;
    float closestDistance = std::numeric_limits<float>::infinity();
    for (const Platform::ObjectRef& stop : StopPositions) {
        if (const Platform::SceneObject* point = stop.get()) {
            const glm::vec3 at = point->transform().position();
            const float distance = glm::distance(at, pos);
            if (distance < closestDistance) {
                closest = at;
                closestDistance = distance;
            }
        }
    }
    return closest;
}

} // namespace Verkado
