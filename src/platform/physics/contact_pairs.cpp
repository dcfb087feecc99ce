/*
 * Finds the pairs that began touching by walking two lists sorted by key: the step's touches and
 * the pairs that touched before. All touches have to be added before finishStep, which empties
 * current_ for the next step.
 */
#include "platform/physics/contact_pairs.h"

#include <algorithm>

namespace Platform {

void ContactPairs::finishStep(std::vector<Began>& began) {
    began.clear();
    touchingNext_.clear();
    // Stable: several manifolds of one pair keep the simulation's order. Manifolds are listed in the
    // order their pairs met, which is often already the order of the keys.
    const auto byKey = [](const Touch& a, const Touch& b) { return a.pair.key < b.pair.key; };
    if (!std::is_sorted(current_.begin(), current_.end(), byKey)) {
        std::stable_sort(current_.begin(), current_.end(), byKey);
    }
    std::size_t before = 0;
    for (std::size_t i = 0; i < current_.size();) {
        const std::uint64_t key = current_[i].pair.key;
        std::size_t end = i;
        float closest = current_[i].closest;
        while (end < current_.size() && current_[end].pair.key == key) {
            closest = std::min(closest, current_[end].closest);
            ++end;
        }
        // Pairs passed over here have no touch this step; not being copied to touchingNext_, they
        // stop touching.
        while (before < touching_.size() && touching_[before].key < key) {
            ++before;
        }
        const bool wasTouching = before < touching_.size() && touching_[before].key == key;
        if (closest <= (wasTouching ? releaseDistance_ : touchDistance_)) {
            touchingNext_.push_back(current_[i].pair);
            if (!wasTouching) {
                // The index is into current_, which becomes touches_ in the swap below.
                began.push_back({current_[i].pair, i, end - i});
            }
        }
        i = end;
    }
    std::swap(touching_, touchingNext_);
    std::swap(touches_, current_);
    current_.clear();
}

void ContactPairs::forget(std::uint32_t serial) {
    // Erasing keeps the rest in key order, which the walk in finishStep needs.
    std::erase_if(touching_, [serial](const ColliderPair& pair) { return pair.involves(serial); });
}

} // namespace Platform
