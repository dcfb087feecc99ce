#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/helper_range.h"
#include "platform/core/component.h"

namespace Verkado {

// The base of the vehicles that run through a level on their own schedule (trains, trams, airplanes,
// straight movers) and that cars must not touch. A car that crashes into one tells it through GotHit;
// each kind of vehicle answers with a sound or an event of its own.
class ExtraVehicle : public Platform::Component {
public:
    using Range = GameHelper::Helper::Range;

    // The delay before each run, in seconds. Each kind of vehicle reads and writes its own authored
    // range; the base keeps one for vehicles that have none.
    virtual Range SpawnDelay() const { return m_spawnDelay; }
    virtual void SetSpawnDelay(const Range& value) { m_spawnDelay = value; }
    virtual void GotHit() {}

protected:
    // A delay drawn from SpawnDelay.
    float RandomSpawnDelay() const;
    // A straight run is over once the vehicle is within reach of its end point, or has passed it along
    // its direction: a long frame can carry it past the reach in one move.
    static bool ReachedEnd(const glm::vec3& position, const glm::vec3& end, const glm::vec3& direction);
    // Puts a shown part of the vehicle somewhere else at once, through its body when it has one: a
    // kinematic body moved through its transform sweeps there, through whatever stands in between.
    static void JumpTo(Platform::SceneObject& part, const glm::vec3& position);
    static void JumpTo(Platform::SceneObject& part, const glm::vec3& position, const glm::quat& rotation);

private:
    Range m_spawnDelay;
};

} // namespace Verkado
