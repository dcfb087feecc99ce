#include "simulation/hud/effects_manager.h"

#include "platform/animation/object_pool.h"
#include "platform/core/transform.h"

namespace Verkado {

void EffectsManager::CreatePulse(const glm::vec3& position, bool positive) {
    const Platform::TemplateRef& source = positive ? PulseGreen : PulseRed;
    Platform::ObjectPool& pool = Platform::ObjectPool::current();
    const glm::vec3 onTheRoad(position.x, position.y + PulseHeight, position.z);
    Platform::SceneObject* pulse =
        pool.spawn(source, onTheRoad, Platform::Transform::fromEuler({-90.0f, 0.0f, 0.0f}));
    if (pulse != nullptr) {
        pool.despawn(*pulse, PulseSeconds);
    }
}

} // namespace Verkado
