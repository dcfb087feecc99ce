/*
 * Sorts a step's touching pairs into entered, stayed and left by comparing them with the previous
 * step's. finishStep merges the two key-ordered lists and keeps the current one for the next
 * comparison, while forget takes one serial's pairs out of the kept list.
 */
#include "platform/physics/trigger_pairs.h"

#include <algorithm>

namespace Platform {

void TriggerPairs::finishStep(Changes& changes) {
    changes.left.clear();
    changes.entered.clear();
    changes.stayed.clear();
    std::sort(current_.begin(), current_.end());
    // unique only drops neighbours, so the sort must come first.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const ColliderPair& a, const ColliderPair& b) { return a.key == b.key; }),
                   current_.end());
    // With keys 1, 3 before and 3, 5 now, 1 has left, 3 stayed and 5 entered.
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < previous_.size() || now < current_.size()) {
        if (now == current_.size() ||
            (before < previous_.size() && previous_[before].key < current_[now].key)) {
            changes.left.push_back(previous_[before++]);
        } else if (before == previous_.size() || current_[now].key < previous_[before].key) {
            changes.entered.push_back(current_[now++]);
        } else {
            changes.stayed.push_back(current_[now++]);
            ++before;
        }
    }
    std::swap(previous_, current_);
    current_.clear();
}

void TriggerPairs::forget(std::uint32_t serial, std::vector<ColliderPair>& ended) {
    // The partition is stable because the next merge needs previous_ still in key order.
    auto kept = std::stable_partition(previous_.begin(), previous_.end(),
                                      [serial](const ColliderPair& pair) { return !pair.involves(serial); });
    ended.insert(ended.end(), kept, previous_.end());
    previous_.erase(kept, previous_.end());
}

} // namespace Platform
