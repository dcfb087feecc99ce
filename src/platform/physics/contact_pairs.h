#pragma once

#include <vector>

#include "platform/physics/collider_pair.h"

namespace Platform {

// Which solid collider pairs touch, from the contact points the simulation kept, to find where a
// contact begins.
//
// The simulation also keeps points of shapes that are close but apart (reaching contacts). A pair
// starts touching when its closest point comes within touchDistance and keeps touching until all its
// points are more than releaseDistance apart, so a resting contact whose points hover around zero
// begins only once.
class ContactPairs {
public:
    ContactPairs(float touchDistance, float releaseDistance)
        : touchDistance_(touchDistance), releaseDistance_(releaseDistance) {}

    struct Touch {
        ColliderPair pair;
        const void* source = nullptr; // the manifold holding the points
        float closest = 0.0f;         // the smallest separation of its points
    };
    // A pair that began touching this step: its touches are touches()[first, first + count).
    struct Began {
        ColliderPair pair;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void add(const Touch& touch) { current_.push_back(touch); }
    // Sorts this step's touches and lists the pairs that began touching.
    void finishStep(std::vector<Began>& began);
    // Valid until the next finishStep.
    const std::vector<Touch>& touches() const { return touches_; }
    // The collider with this serial left the world: forget its pairs.
    void forget(std::uint32_t serial);
    float releaseDistance() const { return releaseDistance_; }

private:
    float touchDistance_;
    float releaseDistance_;
    std::vector<Touch> current_;
    std::vector<Touch> touches_;
    std::vector<ColliderPair> touching_;
    std::vector<ColliderPair> touchingNext_;
};

} // namespace Platform
