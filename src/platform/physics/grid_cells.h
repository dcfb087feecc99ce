#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <glm/ext/vector_int3_sized.hpp>
#include <glm/vec3.hpp>

namespace Platform {

// The uniform grid that the collider index and the broadphase both file boxes in. Its cells are
// tuned to this game's scale: a cell holds a car or two (a car is about 0.1 long), and a car's
// obstacle cast (0.07 long) or its box reads one or two.
namespace GridCells {

constexpr float size = 0.25f;

// The cells from min to max on each axis, both included; empty by default.
struct Range {
    glm::ivec3 min{0};
    glm::ivec3 max{-1};
    friend bool operator==(const Range&, const Range&) = default;
};

inline int cellOf(float coordinate) {
    // Far-off coordinates are clamped rather than wrapped into another cell's key; a broken (NaN)
    // coordinate lands in cell 0.
    constexpr float limit = 1e6f;
    if (!(std::abs(coordinate) < limit)) {
        coordinate = std::isnan(coordinate) ? 0.0f : std::copysign(limit, coordinate);
    }
    const float scaled = coordinate * (1.0f / size);
    const int truncated = static_cast<int>(scaled);
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0); // floor, without a library call
}

// The cells a box touches.
inline Range of(const glm::vec3& min, const glm::vec3& max) {
    return {{cellOf(min.x), cellOf(min.y), cellOf(min.z)}, {cellOf(max.x), cellOf(max.y), cellOf(max.z)}};
}

// The columns a box touches: the cells at every height at once, each named by its cell at height 0.
// The world is flat, and what stands on it sits right on the boundary between two layers of cells,
// which would file it, and have a lookup read it, twice.
inline Range columnsOf(const glm::vec3& min, const glm::vec3& max) {
    return {{cellOf(min.x), 0, cellOf(min.z)}, {cellOf(max.x), 0, cellOf(max.z)}};
}

// How many cells the range holds. Callers only compare it with a small number, so it stops at the
// largest int64: a box the size of the clamped world holds 8e6 cells on each axis, whose product
// would overflow.
inline std::int64_t count(const Range& range) {
    const glm::i64vec3 cells = glm::i64vec3(range.max) - glm::i64vec3(range.min) + glm::i64vec3(1);
    const std::int64_t product = cells.x * cells.y; // cellOf keeps each axis under 2^23 cells
    // A box of a few cells, as almost every one is, cannot overflow: no check, and no division.
    constexpr std::int64_t small = std::int64_t(1) << 31;
    if (std::abs(product) < small && std::abs(cells.z) < small) {
        return product * cells.z;
    }
    if (cells.z != 0 && product > std::numeric_limits<std::int64_t>::max() / cells.z) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return product * cells.z;
}

inline std::uint64_t key(int x, int y, int z) {
    const auto part = [](int value) { return std::uint64_t(std::uint32_t(value) & 0x1fffffu); };
    return part(x) << 42 | part(y) << 21 | part(z);
}

// Whether the box lies in the range's cells, as most moves of a body leave it: one filed in them
// then stays there, maybe listed in a cell it no longer reaches (lookups test boxes anyway).
inline bool holds(const Range& range, const glm::vec3& min, const glm::vec3& max) {
    for (int k = 0; k < 3; ++k) {
        if (!(min[k] >= static_cast<float>(range.min[k]) * size &&
              max[k] < static_cast<float>(range.max[k] + 1) * size)) {
            return false;
        }
    }
    return true;
}

// holds() for a range of columns.
inline bool holdsColumns(const Range& range, const glm::vec3& min, const glm::vec3& max) {
    return holds(range, {min.x, 0.0f, min.z}, {max.x, 0.0f, max.z});
}

// visit(key) for each cell of the range.
template <class Visit> void forEach(const Range& range, Visit&& visit) {
    for (int x = range.min.x; x <= range.max.x; ++x) {
        for (int y = range.min.y; y <= range.max.y; ++y) {
            for (int z = range.min.z; z <= range.max.z; ++z) {
                visit(key(x, y, z));
            }
        }
    }
}

} // namespace GridCells

} // namespace Platform
