#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Platform {

// The entries of each occupied cell of a uniform grid, by cell key: an open-addressing hash table
// (linear probing, a power of two of slots), so that finding a cell is a multiplication and a probe
// or two rather than a division and a walk through a linked bucket.
//
// A cell emptied by a collider moving on keeps its slot and its storage, so bodies crossing cells
// allocate nothing once the cells they pass through exist; empty cells are dropped only when the
// table grows, which keeps it as large as the cells in use require.
template <class Entry> class CellTable {
public:
    using Entries = std::vector<Entry>;

    // The entries of the cell, or nullptr if it never held any since the table last grew.
    const Entries* find(std::uint64_t key) const {
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.key == key) {
                return &slot.entries;
            }
            if (slot.key == empty) {
                return nullptr;
            }
        }
    }
    Entries& at(std::uint64_t key) {
        if (Entries* found = const_cast<Entries*>(find(key))) {
            return *found;
        }
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
        }
        ++used_;
        Slot& slot = freeSlot(key);
        slot.key = key;
        return slot.entries;
    }

    // Slots in use, empty cells included: what visiting every cell costs.
    std::size_t size() const { return used_; }
    template <class Visit> void forEach(Visit&& visit) const {
        for (const Slot& slot : slots_) {
            if (slot.key != empty && !slot.entries.empty()) {
                visit(slot.entries);
            }
        }
    }

private:
    // No cell has this key (keys use 63 bits).
    static constexpr std::uint64_t empty = ~std::uint64_t(0);

    struct Slot {
        std::uint64_t key = empty;
        Entries entries;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(std::uint64_t key) const {
        // Fibonacci hashing: the top bits of the product, spread over the table.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    Slot& freeSlot(std::uint64_t key) {
        std::size_t i = home(key);
        while (slots_[i].key != empty) {
            i = (i + 1) & mask();
        }
        return slots_[i];
    }
    // Rebuilds with room for twice the occupied cells, leaving the empty ones behind.
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        std::size_t occupied = 0;
        for (const Slot& slot : old) {
            occupied += slot.key != empty && !slot.entries.empty() ? 1 : 0;
        }
        std::size_t capacity = 16;
        shift_ = 60;
        while (capacity < 4 * (occupied + 1)) {
            capacity *= 2;
            --shift_;
        }
        slots_ = std::vector<Slot>(capacity);
        used_ = 0;
        for (Slot& slot : old) {
            if (slot.key != empty && !slot.entries.empty()) {
                Slot& moved = freeSlot(slot.key);
                moved.key = slot.key;
                moved.entries = std::move(slot.entries);
                ++used_;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    int shift_ = 60;
};

} // namespace Platform
