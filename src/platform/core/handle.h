#pragma once

#include <cstdint>

namespace Platform {

// An index into one of the engine's slot tables plus the generation the slot had when the
// handle was made. A slot's generation changes when its occupant is destroyed, so an old
// handle reads as absent instead of dangling.
struct SlotHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live occupant

    bool isNull() const { return generation == 0; }
    friend bool operator==(const SlotHandle&, const SlotHandle&) = default;
};

} // namespace Platform
