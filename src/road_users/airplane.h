#pragma once

#include <glm/vec3.hpp>

#include "platform/animation/spline.h"
#include "platform/core/refs.h"
#include "road_users/extra_vehicle.h"
#include "road_users/follow_mode.h"
#include "road_users/vehicle_move.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// An airplane that crosses the level at intervals, hidden between runs: straight from StartPoint to
// EndPoint (Child mode, its rotation left as authored) or along m_spline (Spline mode, turned towards
// its way). In Spline mode the spline's points are taken as the plane's local positions, so the plane's
// parent stands at the scene's origin.
class Airplane : public ExtraVehicle, public IVehicleMove {
public:
    static constexpr float c_fSpeed = 0.3825f;
    static constexpr float c_fTurnDamp = 3.0f;
    static constexpr float c_fSplinePrecision = 0.15f;
    static constexpr float c_fWaypointPrecision = 0.045f;

    // Authored.
    Platform::ObjectRef Plane; // the model with its colliders; hidden between runs
    Platform::ObjectRef StartPoint;
    Platform::ObjectRef EndPoint;
    Range RandomTime;
    FollowMode m_mode = FollowMode::Child;
    Platform::Ref<Platform::Spline> m_spline;

    static void describeFields(Platform::FieldList<Airplane>& fields);

    Range SpawnDelay() const override { return RandomTime; }
    void SetSpawnDelay(const Range& value) override { RandomTime = value; }
    void GotHit() override;

    bool IsControlled() const override { return m_bIsControlled; }
    void SetIsControlled(bool value) override { m_bIsControlled = value; }
    void StartMoving(float delay) override;
    Platform::SceneObject& GetGameObject() override { return object(); }
    bool Busy() const override { return IsBusy; }
    bool PlaneMoving() const { return planeMoving; }
    float SplinePercent() const { return m_splinePercent; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    void StartRun();
    void FlyStraight(Platform::Transform& plane, float step);
    void FlyAlongSpline(Platform::Transform& plane, const Platform::Spline& spline, float step);
    void HidePlane();
    void EndRun();

    bool m_bIsControlled = false;
    bool IsBusy = false;
    bool planeMoving = false;
    glm::vec3 m_direction{0.0f};
    float m_splinePercent = 1.0f;
    Platform::SplineCursor waypoint_; // the route's point at m_splinePercent
};

} // namespace Verkado
