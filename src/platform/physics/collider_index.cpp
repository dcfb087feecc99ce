#include "platform/physics/collider_index.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Tuned to this game's scale: a cell holds a car or two (a car is about 0.1 long), and a car's
// obstacle cast (0.07 long) reads one or two cells.
constexpr float cellSize = 0.25f;
// A collider spanning more cells than this is kept out of the cells.
constexpr std::int64_t mostCells = 27;
// Slack around the tree's leaves, whose colliders rarely move.
constexpr float leafSlack = 0.005f;

btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

int cellOf(float coordinate) {
    // Far-off coordinates are clamped rather than wrapped into another cell's key; a broken (NaN)
    // coordinate lands in cell 0.
    constexpr float limit = 1e6f;
    if (!(std::abs(coordinate) < limit)) {
        coordinate = std::isnan(coordinate) ? 0.0f : std::copysign(limit, coordinate);
    }
    const float scaled = coordinate * (1.0f / cellSize);
    const int truncated = static_cast<int>(scaled);
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0); // floor, without a library call
}

// Whether bounds lie in the cells of range, which most moves of a body leave them in. A collider may
// so stay listed in a cell it no longer reaches; queries test the bounds anyway.
bool within(const Aabb& bounds, const ColliderIndex::CellRange& range) {
    for (int k = 0; k < 3; ++k) {
        if (!(bounds.min[k] >= static_cast<float>(range.min[k]) * cellSize &&
              bounds.max[k] < static_cast<float>(range.max[k] + 1) * cellSize)) {
            return false;
        }
    }
    return true;
}

} // namespace

ColliderIndex::~ColliderIndex() {
    largeStatic_.clear();
}

btDbvtVolume ColliderIndex::volumeOf(const Aabb& bounds) {
    return btDbvtVolume::FromMM(toBullet(bounds.min), toBullet(bounds.max));
}

ColliderIndex::CellRange ColliderIndex::cellsOf(const Aabb& bounds) {
    return {{cellOf(bounds.min.x), cellOf(bounds.min.y), cellOf(bounds.min.z)},
            {cellOf(bounds.max.x), cellOf(bounds.max.y), cellOf(bounds.max.z)}};
}

std::int64_t ColliderIndex::cellCount(const CellRange& cells) {
    const glm::i64vec3 size = glm::i64vec3(cells.max) - glm::i64vec3(cells.min) + glm::i64vec3(1);
    return size.x * size.y * size.z;
}

std::uint64_t ColliderIndex::keyOf(int x, int y, int z) {
    const auto part = [](int value) { return std::uint64_t(std::uint32_t(value) & 0x1fffffu); };
    return part(x) << 42 | part(y) << 21 | part(z);
}

void ColliderIndex::place(Leaf& leaf, const Aabb& bounds) {
    ++counts_[static_cast<int>(leaf.group)];
    staticTriggersVersion_ += leaf.group == Group::StaticTrigger ? 1 : 0;
    leaf.cells = cellsOf(bounds);
    leaf.large = cellCount(leaf.cells) > mostCells;
    if (!leaf.large) {
        for (int x = leaf.cells.min.x; x <= leaf.cells.max.x; ++x) {
            for (int y = leaf.cells.min.y; y <= leaf.cells.max.y; ++y) {
                for (int z = leaf.cells.min.z; z <= leaf.cells.max.z; ++z) {
                    cells_.at(keyOf(x, y, z)).push_back(&leaf);
                }
            }
        }
    } else if (leaf.group == Group::Moving) {
        largeMoving_.push_back(&leaf);
    } else {
        btDbvtVolume volume = volumeOf(bounds);
        volume.Expand(btVector3(leafSlack, leafSlack, leafSlack));
        leaf.node = largeStatic_.insert(volume, &leaf);
    }
}

void ColliderIndex::unplace(Leaf& leaf) {
    --counts_[static_cast<int>(leaf.group)];
    staticTriggersVersion_ += leaf.group == Group::StaticTrigger ? 1 : 0;
    const auto drop = [&leaf](std::vector<const Leaf*>& leaves) {
        if (const auto found = std::find(leaves.begin(), leaves.end(), &leaf); found != leaves.end()) {
            leaves.erase(found);
        }
    };
    if (!leaf.large) {
        for (int x = leaf.cells.min.x; x <= leaf.cells.max.x; ++x) {
            for (int y = leaf.cells.min.y; y <= leaf.cells.max.y; ++y) {
                for (int z = leaf.cells.min.z; z <= leaf.cells.max.z; ++z) {
                    drop(cells_.at(keyOf(x, y, z)));
                }
            }
        }
    } else if (leaf.group == Group::Moving) {
        drop(largeMoving_);
    } else {
        largeStatic_.remove(leaf.node);
        leaf.node = nullptr;
    }
}

void ColliderIndex::insert(Leaf& leaf, const Aabb& bounds, ColliderRecord& record, Group group) {
    leaf = Leaf{};
    leaf.record = &record;
    leaf.group = group;
    place(leaf, bounds);
}

void ColliderIndex::move(Leaf& leaf, const Aabb& bounds) {
    staticTriggersVersion_ += leaf.group == Group::StaticTrigger ? 1 : 0;
    if (!leaf.large && within(bounds, leaf.cells)) {
        return;
    }
    if (leaf.large && leaf.group != Group::Moving && cellCount(cellsOf(bounds)) > mostCells) {
        btDbvtVolume volume = volumeOf(bounds);
        largeStatic_.update(leaf.node, volume, leafSlack);
        return;
    }
    unplace(leaf);
    place(leaf, bounds);
}

void ColliderIndex::remove(Leaf& leaf) {
    unplace(leaf);
}

void ColliderIndex::regroup(Leaf& leaf, Group group, const Aabb& bounds) {
    if (leaf.group != group) {
        unplace(leaf);
        leaf.group = group;
        place(leaf, bounds);
    }
}

} // namespace Platform
