/*
 * Finds the colliders a moving sphere meets, nearest first. The index supplies candidates near the
 * box around the whole sweep, and an exact sweep against each shape decides. The public overloads
 * call prepareForQuery before castSphere, which reads the index as it stands. The memo overload
 * keeps its last question and hits, and casts again only when the question or the swept part of
 * the index has changed.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/same_bits.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/shape_queries.h"

namespace Platform {

ColliderIndex::CellRange PhysicsWorld::Impl::castSphere(const glm::vec3& origin, float radius,
                                                        const glm::vec3& direction, float maxDistance,
                                                        LayerMask mask, TriggerHits triggers,
                                                        std::vector<SphereCastHit>& hits) const {
    const float length = glm::length(direction);
    // A zero or non-finite direction becomes a zero vector, so the sphere is tested where it
    // stands instead of spreading NaN.
    const glm::vec3 unit = length > 0.0f && std::isfinite(length) ? direction / length : glm::vec3(0.0f);
    // An infinite distance counts as 0, not as unlimited; callers need a finite one.
    const float reach = std::isfinite(maxDistance) ? std::max(0.0f, maxDistance) : 0.0f;
    const float size = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
    const glm::vec3 end = origin + unit * reach;
    // From the origin along (0, 0, 2) with distance 5 and radius 0.5, the end is (0, 0, 5) and the
    // box runs from (-0.5, -0.5, -0.5) to (0.5, 0.5, 5.5).
    const Aabb swept{glm::min(origin, end) - glm::vec3(size), glm::max(origin, end) + glm::vec3(size)};
    using Group = ColliderIndex::Group;
    const ColliderIndex::Groups groups =
        triggers == TriggerHits::Include
            ? ColliderIndex::allGroups
            : ColliderIndex::bit(Group::StaticSolid) | ColliderIndex::bit(Group::Moving);
    const ColliderIndex::CellRange columns = GridCells::columnsOf(swept.min, swept.max);
    index.query(swept, columns, groups, [&](ColliderRecord& record) {
        // The cheap tests come first, so the exact sweep runs only for colliders whose bounds the
        // box touches.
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
        // Equal distances fall back to the order of joining the world, so the result does not
        // depend on the order the index visits colliders.
        return a.collider->record_->serial < b.collider->record_->serial;
    });
    return columns;
}

void SphereCastMemo::forget() {
    // The old question can stay: it is compared only while answered_ is true.
    answered_ = false;
    hits_.clear();
}

void PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 float maxDistance, LayerMask mask, std::vector<SphereCastHit>& hits,
                                 TriggerHits triggers) const {
    // castSphere appends, so hits of an earlier call have to go first.
    hits.clear();
    impl_->prepareForQuery();
    impl_->castSphere(origin, radius, direction, maxDistance, mask, triggers, hits);
}

void PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                 float maxDistance, LayerMask mask, SphereCastMemo& memo,
                                 TriggerHits triggers) const {
    // Brings the index up to date first: what moved since the last step shows in its change stamps.
    impl_->prepareForQuery();
    const ColliderIndex& index = impl_->index;
    const SphereCastMemo::Question& asked = memo.question_;
    // Movement outside the swept columns does not spoil the kept hits; a change within them, or in
    // an argument, does.
    if (memo.answered_ && sameBits(asked.origin, origin) && sameBits(asked.radius, radius) &&
        sameBits(asked.direction, direction) && sameBits(asked.maxDistance, maxDistance) &&
        asked.mask == mask && asked.triggers == triggers &&
        index.unchangedSince(memo.sweptColumns_, memo.answeredAt_)) {
        return;
    }
    memo.hits_.clear();
    memo.sweptColumns_ =
        impl_->castSphere(origin, radius, direction, maxDistance, mask, triggers, memo.hits_);
    memo.question_ = {origin, radius, direction, maxDistance, mask, triggers};
    memo.answered_ = true;
    // Read after prepareForQuery has updated the index, so those updates do not count as changes
    // at the next call.
    memo.answeredAt_ = index.latestChange();
}

std::vector<SphereCastHit> PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius,
                                                       const glm::vec3& direction, float maxDistance,
                                                       LayerMask mask, TriggerHits triggers) const {
    std::vector<SphereCastHit> hits;
    sphereCastAll(origin, radius, direction, maxDistance, mask, hits, triggers);
    return hits;
}

} // namespace Platform
