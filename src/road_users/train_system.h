#pragma once

#include <glm/vec3.hpp>

#include "platform/core/refs.h"
#include "road_users/extra_vehicle.h"
#include "road_users/vehicle_move.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
} // namespace Platform

namespace Verkado {

// One train on a straight track: after a random wait it appears at StartPoint, runs to EndPoint,
// disappears and waits again. The crossing's warning lights switch on as it sets off and off again
// once its rear has passed them. Train, StartPoint and EndPoint share one parent: the run is worked
// out in that parent's local space.
class TrainSystem : public ExtraVehicle, public IVehicleMove {
public:
    static inline float Speed = 2.1f; // local units per second
    // The lights stay on this long after the train's rear has reached them.
    static constexpr float LightsAfterRear = 0.55f;

    // Authored.
    Platform::ObjectRef Train; // the train's object, with its box collider; hidden between runs
    Platform::ObjectRef StartPoint;
    Platform::ObjectRef EndPoint;
    Platform::Ref<Platform::Animator> m_trainLights; // each "Toggle" switches them
    Range RandomTime;

    static void describeFields(Platform::FieldList<TrainSystem>& fields);

    Range SpawnDelay() const override { return RandomTime; }
    void SetSpawnDelay(const Range& value) override { RandomTime = value; }
    void GotHit() override;

    bool IsControlled() const override { return m_bIsControlled; }
    void SetIsControlled(bool value) override { m_bIsControlled = value; }
    void StartMoving(float delay) override;
    Platform::SceneObject& GetGameObject() override { return object(); }
    bool Busy() const override { return IsBusy; }
    bool TrainMoving() const { return trainMoving; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    void StartRun();
    void HideTrain();
    void ToggleLights();

    bool m_bIsControlled = false;
    bool IsBusy = false;
    bool trainMoving = false;
    float _trainSize = 0.0f;
    glm::vec3 m_direction{0.0f};
};

} // namespace Verkado
