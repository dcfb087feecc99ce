#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/shape_queries.h"

namespace Platform {

void PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 float maxDistance, LayerMask mask, std::vector<SphereCastHit>& hits,
                                 TriggerHits triggers) const {
    hits.clear();
    impl_->prepareForQuery();
    const float length = glm::length(direction);
    const glm::vec3 unit = length > 0.0f && std::isfinite(length) ? direction / length : glm::vec3(0.0f);
    const float reach = std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : 0.0f;
    const float size = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
    const glm::vec3 end = origin + unit * reach;
    const Aabb swept{glm::min(origin, end) - glm::vec3(size), glm::max(origin, end) + glm::vec3(size)};
    using Group = ColliderIndex::Group;
    const ColliderIndex::Groups groups =
        triggers == TriggerHits::Include
            ? ColliderIndex::allGroups
            : ColliderIndex::bit(Group::StaticSolid) | ColliderIndex::bit(Group::Moving);
    impl_->index.query(swept, groups, [&](ColliderRecord& record) {
        if (!mask.contains(record.layer) || (record.trigger && triggers == TriggerHits::Ignore) ||
            !touches(swept, record.bounds)) {
            return;
        }
        if (const auto contact = sweepSphere(record.shape, origin, size, unit, reach)) {
            hits.push_back(
                {record.collider, record.object, contact->point, contact->normal, contact->distance});
        }
    });
    std::sort(hits.begin(), hits.end(), [](const SphereCastHit& a, const SphereCastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->record_->serial < b.collider->record_->serial;
    });
}

std::vector<SphereCastHit> PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius,
                                                       const glm::vec3& direction, float maxDistance,
                                                       LayerMask mask, TriggerHits triggers) const {
    std::vector<SphereCastHit> hits;
    sphereCastAll(origin, radius, direction, maxDistance, mask, hits, triggers);
    return hits;
}

} // namespace Platform
