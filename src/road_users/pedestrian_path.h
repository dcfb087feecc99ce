#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "foundation/helper_range.h"
#include "platform/animation/spline.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "road_users/follow_mode.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// A pedestrian route over a crossing. At random intervals, while the level is active, it sends a small
// group of pedestrians along it, one after another, but only while no car stands on the crossing: the
// probe, a sphere at m_centerOfTraversingRoad (the centre of the sphere collider on the path's object,
// read as a world position), finds none. It hands cars the points where they stop before the crossing.
//
// In Spline mode the route is the spline on the path's own object; in Child mode pedestrians walk
// straight from the path's object towards its first child.
class PedestrianPath : public Platform::Component {
public:
    using Range = GameHelper::Helper::Range;

    // Authored.
    Range SpawnDelay{5.0f, 10.0f};          // seconds before each group
    float SpawnDelayBetweenIndividuals = 1; // seconds between two pedestrians of a group
    int SpawnBunch = 1;                     // pedestrians per group
    Range SpawnDistance{0.0f, 0.0f};        // percent of the route between pedestrians of a group
    std::vector<Platform::ObjectRef> StopPositions;
    FollowMode m_mode = FollowMode::Spline;

    static void describeFields(Platform::FieldList<PedestrianPath>& fields);

    // The route's starting direction (unit length): towards the first child, or from the spline's start
    // to its point at 0.02.
    void CorrectDirection(glm::vec3& direction) const;
    glm::vec3 CorrectDirection() const;
    // The position of the stop point nearest to pos (the earlier one on equal distances); pos itself
    // when the route has none.
    glm::vec3 GetClosestStopPositions(const glm::vec3& pos) const;
    // The point `distance` world units back along the route from position (from the spline point
    // nearest to it in Spline mode).
    glm::vec3 GetPointDistanceAway(const glm::vec3& position, float distance) const;
    bool hasPedestrians() const { return m_nActiveSpawned > 0; }
    int ActiveSpawned() const { return m_nActiveSpawned; }
    const Platform::Spline* RouteSpline() const { return m_spline.get(); }

    // Schedules a group after a random SpawnDelay.
    void InitSelfSpawn();
    // A pedestrian of this path has finished its walk.
    void OnPedestrianDespawned();

    void onCreated() override;
    void onFirstFrame() override;

private:
    // When the wait ends in an active level, a group sets off; in an inactive one the path waits as
    // long again, so that a level that comes back (a revive) gets its pedestrians again.
    void CreateAfter(float time);
    Platform::Routine CreatePedestrian();
    // A car stands where the route crosses the road.
    bool CrossingTaken() const;
    float RandomSpawnDelay() const;

    Platform::Ref<Platform::Spline> m_spline;
    float m_fDistancePerUnit = 0.0f; // world units per percent of the spline
    int m_nActiveSpawned = 0;
    glm::vec3 m_centerOfTraversingRoad{0.0f};
};

} // namespace Verkado
