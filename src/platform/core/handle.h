#pragma once

#include <cstdint>

namespace Platform {

// An index into one of a world's slot tables, the generation the slot had when the handle was made,
// and the serial of the world that made it. A slot's generation changes when its occupant is
// destroyed, so an old handle reads as absent instead of dangling; a handle of another world (or of
// one that is gone, whose slot numbers the next world reuses) reads as absent there too.
struct SlotHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live occupant
    std::uint32_t world = 0;      // 0 is no world's serial

    bool isNull() const { return generation == 0; }
    friend bool operator==(const SlotHandle&, const SlotHandle&) = default;
};

} // namespace Platform
