#pragma once

#include <vector>

#include "platform/physics/collider_pair.h"

namespace Platform {

// The open trigger pairs: a collider overlapping a trigger, at least one of the two on a rigid body.
//
// Each step the detection lists the pairs that overlap now, in any order. Sorted, that list is merged
// with last step's: a pair only in the new list has entered, only in the old one has left, in both has
// stayed. The result is exact (from overlap state, not from events) and its order is the order of the
// keys, so it is the same on every run.
class TriggerPairs {
public:
    struct Changes {
        std::vector<ColliderPair> left;
        std::vector<ColliderPair> entered;
        std::vector<ColliderPair> stayed;
    };

    // Filled by the detection; duplicates are allowed.
    std::vector<ColliderPair>& overlapsNow() { return current_; }
    // Sorts this step's overlaps, compares them with last step's and replaces the changes.
    void finishStep(Changes& changes);
    // Ends every open pair of the collider with this serial (it left the world), appending them to ended.
    void forget(std::uint32_t serial, std::vector<ColliderPair>& ended);

private:
    std::vector<ColliderPair> previous_;
    std::vector<ColliderPair> current_;
};

} // namespace Platform
