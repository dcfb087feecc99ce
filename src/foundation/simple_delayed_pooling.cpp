/*
 * Each SpawnPrefab call takes one instance from the current object pool and at once books its
 * return after DespawnDelay, so this component keeps no list of live effects.
 */
#include "foundation/simple_delayed_pooling.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/object_pool.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace GameHelper {

void SimpleDelayedPooling::SpawnPrefab() {
    if (!Prefab) {
        Platform::Log::error("SimpleDelayedPooling on " + object().path() + ": no Prefab to spawn");
        return;
    }
    const glm::vec2 spot = Platform::Engine::current().random().insideUnitCircle() * 6.0f;
    Platform::ObjectPool& pool = Platform::ObjectPool::current();
    // spawn may give null, and then there is nothing to hand back.
    if (Platform::SceneObject* effect = pool.spawn(Prefab, {spot.x, spot.y, 0.0f}, glm::quat(1, 0, 0, 0))) {
        pool.despawn(*effect, DespawnDelay);
    }
}

} // namespace GameHelper
