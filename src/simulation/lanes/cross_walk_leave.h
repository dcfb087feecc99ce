#pragma once

#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "road_users/pedestrian_level.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

class CrossWalk;

// Marks a crossing's leave trigger (its object carries the tag "CrossWalkLeave"), for pedestrians to
// find the crossing they step on and off: it passes their steps on to its crossing.
class CrossWalkLeave : public Platform::Component, public CrossingCount {
public:
    Platform::Ref<CrossWalk> m_crossWalk; // authored

    static void describeFields(Platform::FieldList<CrossWalkLeave>& fields);

    void OnPedestrianAdded() override;
    void OnPedestrianRemoved() override;
};

} // namespace Verkado
