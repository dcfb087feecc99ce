#pragma once

#include <functional>

#include <glm/vec3.hpp>

namespace Platform {
class SceneObject;
}

namespace Verkado {

class Pedestrian;
class PedestrianPath;

// What pedestrians and their paths need of the level they walk in. The level controller provides it;
// pedestrians find it in the scene.
class PedestrianLevel {
public:
    using Action = std::function<void()>;

    // The level controller of the running scene, or null.
    static PedestrianLevel* Find();

    virtual bool LevelActive() const = 0;
    // The object is a car: pedestrians do not step onto a crossing it stands on.
    virtual bool IsCar(const Platform::SceneObject& object) const = 0;
    // A pedestrian of the level's templates on the path, from the pool; null when none can be made.
    virtual Pedestrian* CreatePedestrian(PedestrianPath& path, const glm::vec3& position, float fStartProc,
                                         Action onDespawn) = 0;
    // Back to the pool.
    virtual void DestroyPedestrian(Pedestrian& pedestrian) = 0;

protected:
    ~PedestrianLevel() = default;
};

// A crossing's leave volume (tagged "CrossWalkLeave") as pedestrians see it: they tell it when they
// step onto the crossing and off it.
class CrossingCount {
public:
    virtual void OnPedestrianAdded() = 0;
    virtual void OnPedestrianRemoved() = 0;

protected:
    ~CrossingCount() = default;
};

} // namespace Verkado
