#pragma once

#include "platform/core/component.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Verkado {

class CrossWalk;

// Marks a crossing's leave trigger (its object carries the tag "CrossWalkLeave"), for pedestrians to
// find the crossing they step on and off.
class CrossWalkLeave : public Platform::Component {
public:
    Platform::Ref<CrossWalk> m_crossWalk; // authored

    static void describeFields(Platform::FieldList<CrossWalkLeave>& fields);
};

} // namespace Verkado
