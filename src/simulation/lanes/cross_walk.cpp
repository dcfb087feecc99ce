/*
 * Counts the pedestrians on a crosswalk and answers where cars should stop for it. CrossWalkLeave
 * keeps no count here: it forwards arrivals and departures to its crosswalk, or drops them when
 * none is set.
 */
#include "simulation/lanes/cross_walk.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "road_users/pedestrian_path.h"
#include "simulation/lanes/cross_walk_leave.h"

namespace Verkado {

void CrossWalk::OnPedestrianAdded() {
    ++m_nCrossingPedestrians;
}

void CrossWalk::OnPedestrianRemoved() {
    // The count never falls below zero: a removal at 0 gives max(0, -1) = 0, so the next
    // pedestrian still counts as 1.
    m_nCrossingPedestrians = std::max(0, m_nCrossingPedestrians - 1);
}

void CrossWalkLeave::OnPedestrianAdded() {
    if (CrossWalk* crossWalk = m_crossWalk.get()) {
        crossWalk->OnPedestrianAdded();
    }
}

void CrossWalkLeave::OnPedestrianRemoved() {
    if (CrossWalk* crossWalk = m_crossWalk.get()) {
        crossWalk->OnPedestrianRemoved();
    }
}

glm::vec3 CrossWalk::GetClosestStopPositions(const glm::vec3& pos) const {
    if (!m_path) {
        // A car asking then stops where it stands rather than somewhere made up.
        Platform::Log::error("Crosswalk " + object().path() +
                             " has no m_path: cars cannot find its stop positions");
        return pos;
    }
    return m_path->GetClosestStopPositions(pos);
}

} // namespace Verkado
