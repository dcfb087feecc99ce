#pragma once

namespace Platform {
class SceneObject;
}

namespace Verkado {

// How an extra vehicle's runs are started. A vehicle that is not controlled schedules its next run
// itself at the end of each run; a controlled one waits for StartMoving. Nothing in the game controls
// a vehicle yet, so every extra vehicle schedules itself.
class IVehicleMove {
public:
    virtual ~IVehicleMove() = default;

    virtual bool IsControlled() const = 0;
    virtual void SetIsControlled(bool value) = 0;
    // One run, after delay seconds of game time.
    virtual void StartMoving(float delay) = 0;
    virtual Platform::SceneObject& GetGameObject() = 0;
    // A run is scheduled or under way.
    virtual bool Busy() const = 0;
};

} // namespace Verkado
