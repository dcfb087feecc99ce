#pragma once

#include <vector>

#include "platform/animation/spline.h"
#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "road_users/extra_vehicle.h"
#include "road_users/vehicle_move.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
} // namespace Platform

namespace Verkado {

// A tram of five carts, the first five children of its object in order, on one of several spline
// routes. Each run takes a route at random, switches the warning lights on, sends the carts off one
// after another so that they keep a constant gap and switches the lights off again after a time worked
// out from the lights' distance to the route. The carts stay where the run ended until the next one,
// which is scheduled once the last cart has reached the end. A tram without a route or with fewer than
// five children is reported when it starts and stays idle.
class Tram : public ExtraVehicle, public IVehicleMove {
public:
    static constexpr int c_nNoOfCarts = 5;
    static constexpr float SplinePrecision = 0.25f;    // percent of the route per waypoint
    static constexpr float WaypointPrecision = 0.075f; // a cart this close has reached its waypoint
    static constexpr float TurnDamp = 5.0f;
    // The lights stay on this long after the tram has covered their distance to the route.
    static constexpr float LightsAfterPassing = 2.55f;

    // Authored.
    std::vector<Platform::Ref<Platform::Spline>> paths;
    Range TramSpawnDelay;
    Platform::Ref<Platform::Animator> m_trainLights; // each "Toggle" switches them
    float speed = 0.75f;                             // world units per second
    float DistanceBetweenTramParts = 0.35f;          // along the route, between carts

    static void describeFields(Platform::FieldList<Tram>& fields);

    Range SpawnDelay() const override { return TramSpawnDelay; }
    void SetSpawnDelay(const Range& value) override { TramSpawnDelay = value; }
    void GotHit() override;

    bool IsControlled() const override { return m_bIsControlled; }
    void SetIsControlled(bool value) override { m_bIsControlled = value; }
    void StartMoving(float delay) override;
    Platform::SceneObject& GetGameObject() override { return object(); }
    bool Busy() const override { return IsBusy; }
    int CurrentPath() const { return m_nCurrentPath; }

    void onFirstFrame() override;

private:
    // Reports what keeps the tram from running; true when it can run.
    bool CheckSetUp() const;
    void StartRun();
    void ToggleLights();
    Platform::Routine LaunchCarts();
    // Held by handle: a cart or a route gone mid-run ends the cart's run.
    Platform::Routine MoveCart(Platform::ObjectRef cart, Platform::Ref<Platform::Spline> route, bool last);

    bool m_bIsControlled = false;
    bool m_bCanRun = false;
    bool IsBusy = false;
    float m_tramSize = 0.0f;
    int m_nCurrentPath = 0;
};

} // namespace Verkado
