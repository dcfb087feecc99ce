#pragma once

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

class PedestrianPath;

// A pedestrian crossing. Pedestrians report stepping on and off it; cars that watch crosswalks stop
// before it while anyone is on it, at the stop point of its pedestrian path nearest to them.
class CrossWalk : public Platform::Component {
public:
    Platform::Ref<PedestrianPath> m_path; // the pedestrian route over this crossing; authored

    static void describeFields(Platform::FieldList<CrossWalk>& fields);

    void OnPedestrianAdded();
    // Never below zero: a stray extra removal is ignored.
    void OnPedestrianRemoved();
    bool HasPedestrians() const { return m_nCrossingPedestrians != 0; }
    int CrossingPedestrians() const { return m_nCrossingPedestrians; }
    // The stop position of the crossing's pedestrian path nearest to pos; pos itself when the crossing
    // has no path (reported as a content error).
    glm::vec3 GetClosestStopPositions(const glm::vec3& pos) const;

private:
    int m_nCrossingPedestrians = 0;
};

} // namespace Verkado
