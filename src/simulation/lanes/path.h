#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/helper_range.h"
#include "platform/content/field_codec.h"
#include "platform/content/number_range.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "road_users/follow_mode.h"

namespace Platform {
template <class T> class FieldList;
class Spline;
class SphereCollider;
} // namespace Platform

namespace Verkado {

class Cars;

// A lane: where cars appear and which way they drive. It either follows the spline on its own object
// or points straight from itself towards its first child. Unless a PathGroup (or the tutorial) controls
// it, it spawns cars on its own at random intervals while the level is active, never more than
// m_nMaxCarsSpawned at a time and never while its spawn area is taken.
class Path final : public Platform::Component {
public:
    using FollowMode = Verkado::FollowMode;

    // Authored.
    FollowMode Mode = FollowMode::Spline;
    GameHelper::Helper::Range SpawnDelay{1.0f, 2.0f}; // seconds between own spawns
    // A counting lane: its cars count towards the goal, wear the white body, search ahead for
    // obstacles, and the lane checks its spawn area before spawning.
    bool CountPoint = true;
    bool CheckCrossWalk = false; // its cars watch crosswalks
    int m_nMaxCarsSpawned = 4;   // the most cars of this lane in the level at one time
    // Its cars drive at this share of the level's speed: a lane that crosses the screen is seen
    // for a shorter way than one that runs up it, and is slowed so that its cars show as early.
    float m_fSpeedFactor = 1.0f;
    static constexpr Platform::NumberRange SpeedFactorRange{0, 2, true};

    // The spline component of this object, taken at creation (Spline mode).
    Platform::Ref<Platform::Spline> spline;

    static void describeFields(Platform::FieldList<Path>& fields);

    // A group or the tutorial spawns on this lane. Writing false starts the lane's own spawning;
    // writing true does not stop a spawn routine that already runs.
    bool IsControlled() const { return _isControlled; }
    void SetIsControlled(bool value);
    // Runs the lane-full check, then answers it: a car stands in the spawn area. Never true on a lane
    // that does not count.
    bool IsFull();
    // No car of the lane's own spawning stands in its spawn area any more: the last one left it (cars
    // leaving the "LaneFullChecker" write true) or left the level. True before the first spawn.
    bool IsFree() const { return m_bIsFree; }
    void SetIsFree(bool value);
    // Cars of this lane now in the level.
    int CarsSpawned() const { return m_nCarsSpawned; }

    // Starts a spawn routine of the lane's own; it spawns at once if it can.
    void InitSelfSpawn();
    // Asks the level controller for a car at fProc (0..1) of the lane and counts it; null, and nothing
    // counted, when no car was made.
    Cars* CreateCar(float fProc);
    // A car of this lane reached its destination or left the level: its place is given back.
    void CarDespawned();
    // A car of this lane left the level in any way (pooled, faded, destroyed). Pooled cars hear no
    // "left" from the spawn area's trigger, so the one the lane waits for frees the area here.
    void CarLeftLevel(const Cars& car);

    // World units a second its cars drive at full speed, once the level has set its speed.
    float CarSpeed() const;
    // The unit direction cars start in.
    glm::vec3 CorrectDirection() const;
    // The point `distance` world units back along the lane from `position`.
    glm::vec3 GetPointDistanceAway(const glm::vec3& position, float distance) const;
    // The horizontal (x-z) distance of `point` from the lane: from its 101 spline samples, or from the
    // infinite line through the lane object and its first child.
    float GetDistanceFromPointToPath(const glm::vec3& point) const;
    // Seconds until the next own spawn, drawn from SpawnDelay.
    float RandomTime() const;

    void onCreated() override;
    void onFirstFrame() override;

private:
    Platform::Routine SpawnRoutine(float time);
    // The lane's geometry, or an error logged once when the content does not provide it.
    bool HasGeometry() const;
    void ReportMissingGeometry(std::string_view what) const;
    std::pair<glm::vec3, glm::vec3> ChildLine() const; // lane origin, first child

    bool _isControlled = false;
    int m_nCarsSpawned = 0;
    bool _isFull = false;
    std::vector<Platform::Ref<Platform::SphereCollider>> _laneCheck;
    float _distancePerUnit = 0.0f; // world length of one percent of the lane (Spline mode)
    bool m_bIsFree = true;
    Platform::Ref<Cars> m_carInSpawnArea; // the car of its own spawning the lane waits for
    bool m_bIsCountCarsEnabled = false;   // the car limit applies: from the lane's first frame on
    mutable bool m_bGeometryReported = false;
};

} // namespace Verkado
