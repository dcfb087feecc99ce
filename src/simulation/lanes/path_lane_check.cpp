/*
 * Finds out whether a car stands in a lane's spawn area by casting the check spheres that the lane
 * gathered at its first frame. The answer is worked out afresh on each call; before that frame
 * there are no spheres, so the lane counts as not full.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/path.h"

namespace Verkado {

// Each check sphere casts its own radius along the lane's start direction: a car there fills the lane.
bool Path::IsFull() {
    _isFull = false;
    if (!CountPoint) {
        return _isFull;
    }
    const GameManager* manager = GameManager::Instance();
    const Platform::PhysicsWorld* physics = Platform::PhysicsWorld::current();
    // With no controller to give the vehicle mask, or no physics world to cast in, the lane reads
    // as not full.
    if (manager == nullptr || physics == nullptr) {
        return _isFull;
    }
    const glm::vec3 direction = CorrectDirection();
    std::vector<Platform::SphereCastHit> hits;
    for (const Platform::Ref<Platform::SphereCollider>& check : _laneCheck) {
        if (_isFull) {
            break;
        }
        const Platform::SphereCollider* sphere = check.get();
        if (sphere == nullptr) {
            continue;
        }
        const Platform::Transform& at = sphere->transform();
        const glm::vec3 scale = at.lossyScale();
        // The largest axis scale counts, without its sign so that mirrored objects keep a positive
        // radius: radius 0.5 at scale (1, -2, 1) gives 1.
        const float radius =
            sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        physics->sphereCastAll(at.transformPoint(sphere->center()), radius, direction, radius,
                               manager->VehicleMask, hits);
        _isFull = std::ranges::any_of(hits, [](const Platform::SphereCastHit& hit) {
            return hit.object->compareTag(Constant::Tags::Vehicle);
        });
    }
    return _isFull;
}

} // namespace Verkado
