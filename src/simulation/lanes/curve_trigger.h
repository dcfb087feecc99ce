#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Verkado {

class Cars;

// A trigger volume over a stretch of road that cars must not enter while cars stand in it. It keeps
// its occupants in order: cars that have been held while inside. A car that enters, or drives on
// inside, while others stand there is frozen behind the last occupant and joins them; when an occupant
// leaves, the car right behind it is released.
class CurveTrigger : public Platform::Component {
public:
    // First entry: the first car held in the curve; last: the latest.
    const std::vector<Platform::Ref<Cars>>& Occupants() const { return m_occupant; }

    void onTriggerEntered(Platform::Collider& other) override;
    void onTriggerStayed(Platform::Collider& other) override;
    void onTriggerLeft(Platform::Collider& other) override;

private:
    bool IsOccupant(const Cars& car) const;
    Cars* LastOccupant() const;

    std::vector<Platform::Ref<Cars>> m_occupant;
};

} // namespace Verkado
