#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace Platform {

// Occupants addressed by generation-checked handles, stamped with the serial of the world the table
// belongs to. The table does not own what it points to.
template <class T> class SlotTable {
public:
    explicit SlotTable(std::uint32_t world) : world_(world) {}

    SlotHandle add(T* occupant) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({nullptr, 0});
        }
        Slot& slot = slots_[index];
        slot.occupant = occupant;
        slot.generation = nextGeneration(slot.generation);
        return {index, slot.generation, world_};
    }

    void remove(SlotHandle handle) {
        if (resolve(handle) == nullptr) {
            return;
        }
        Slot& slot = slots_[handle.index];
        slot.occupant = nullptr;
        slot.generation = nextGeneration(slot.generation);
        free_.push_back(handle.index);
    }

    T* resolve(SlotHandle handle) const {
        // A null handle has no world, and a slot's generation is never 0 once it has had an occupant.
        if (handle.world != world_ || handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.occupant : nullptr;
    }

private:
    struct Slot {
        T* occupant;
        std::uint32_t generation;
    };

    static std::uint32_t nextGeneration(std::uint32_t generation) {
        ++generation;
        return generation == 0 ? 1 : generation;
    }

    std::uint32_t world_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace Platform
