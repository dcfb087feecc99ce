#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

// A pedestrian route over a crossing. For now it holds what the crossing hands to cars: the points
// where cars stop before it. Sending pedestrians along the route comes with the pedestrians.
class PedestrianPath : public Platform::Component {
public:
    std::vector<Platform::ObjectRef> StopPositions; // authored

    static void describeFields(Platform::FieldList<PedestrianPath>& fields);

    // The position of the stop point nearest to pos (the earlier one on equal distances); pos itself
    // when the route has none.
    glm::vec3 GetClosestStopPositions(const glm::vec3& pos) const;
};

} // namespace Verkado
