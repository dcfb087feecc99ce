#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/animation/tween_system.h"
#include "platform/core/refs.h"
#include "platform/core/signal.h"
#include "road_users/extra_vehicle.h"
#include "road_users/vehicle_move.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// The simplest extra vehicle: at random intervals its Vehicle glides in a straight line from StartPos
// to EndPos (local positions) in CompleteInSeconds. It is never hidden: it waits at the start and rests
// at the end. Each cycle is timed from the start of the one before. OnStartMoving is raised when a run
// is scheduled, OnHit when a car hits the vehicle; a level attaches its sounds or effects to them
// (MoverSounds).
class StraightMovingVehicles : public ExtraVehicle, public IVehicleMove {
public:
    // Authored.
    Platform::ObjectRef Vehicle;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    float CompleteInSeconds = 5.0f;
    Range TimeDelayRange;

    Platform::Signal<> OnStartMoving;
    Platform::Signal<> OnHit;

    static void describeFields(Platform::FieldList<StraightMovingVehicles>& fields);

    Range SpawnDelay() const override { return TimeDelayRange; }
    void SetSpawnDelay(const Range& value) override { TimeDelayRange = value; }
    void GotHit() override;

    bool IsControlled() const override { return m_bIsControlled; }
    void SetIsControlled(bool value) override { m_bIsControlled = value; }
    // A run after delay seconds; a run still under way ends where it stands.
    void StartMoving(float delay) override;
    Platform::SceneObject& GetGameObject() override { return object(); }
    bool Busy() const override { return IsBusy; }
    float GetTimeTakenToComplete() const { return CompleteInSeconds; }

    void onFirstFrame() override;

private:
    void Cycle();

    bool m_bIsControlled = false;
    bool IsBusy = false;
    Platform::TweenHandle m_run;
    std::uint32_t m_nRuns = 0; // tells a run's completion from an older one's
};

} // namespace Verkado
