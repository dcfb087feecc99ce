#pragma once

#include <cstdint>

namespace Platform {

struct ColliderRecord;

// Two colliders, identified by the serial numbers they got when they joined the world; the lower serial
// comes first, so a pair has one key whichever side found it.
struct ColliderPair {
    std::uint64_t key = 0;
    ColliderRecord* first = nullptr;
    ColliderRecord* second = nullptr;

    static ColliderPair of(ColliderRecord& a, std::uint32_t serialA, ColliderRecord& b,
                           std::uint32_t serialB) {
        if (serialA < serialB) {
            return {std::uint64_t(serialA) << 32 | serialB, &a, &b};
        }
        return {std::uint64_t(serialB) << 32 | serialA, &b, &a};
    }
    bool involves(std::uint32_t serial) const {
        return std::uint32_t(key >> 32) == serial || std::uint32_t(key) == serial;
    }
    friend bool operator<(const ColliderPair& a, const ColliderPair& b) { return a.key < b.key; }
};

} // namespace Platform
