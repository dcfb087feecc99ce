#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Verkado {

class Cars;

// A trigger volume over a stretch of road that cars must not enter while cars stand in it. It keeps
// its occupants in order: cars that have been held while inside. A car that enters, or drives on
// inside, while others stand there is frozen behind the last occupant and joins them; when an occupant
// leaves, the cars frozen behind it are released.
//
// A car is frozen as it enters but listed only at its next step inside, and a frozen car may slip out
// of the volume and back; so the curve keeps every car it froze until it is released, listed or not,
// inside or not, and whatever leaves releases the cars frozen behind it.
class CurveTrigger final : public Platform::Component {
public:
    // First entry: the first car held in the curve; last: the latest.
    const std::vector<Platform::Ref<Cars>>& Occupants() const { return m_occupant; }

    void onTriggerEntered(Platform::Collider& other) override;
    void onTriggerStayed(Platform::Collider& other) override;
    void onTriggerLeft(Platform::Collider& other) override;

private:
    bool IsOccupant(const Cars& car) const;
    Cars* LastOccupant() const;
    void FreezeBehindLastOccupant(Cars& car);
    void ReleaseCarsFrozenBehind(Cars& leaving);

    std::vector<Platform::Ref<Cars>> m_occupant;
    std::vector<Platform::Ref<Cars>> m_frozen; // cars this curve froze and has not released yet
};

} // namespace Verkado
