#include "platform/physics/collider_index.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Tuned to this game's scale: a cell holds a car or two (a car is about 0.1 long), and a car's
// obstacle cast (0.07 long) reads one or two cells.
constexpr float cellSize = 0.25f;
// A body collider spanning more cells than this is checked by every query instead.
constexpr std::int64_t mostCells = 27;
// Slack around static leaves, which are built once and rarely move.
constexpr float leafSlack = 0.005f;

btVector3 toBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

int cellOf(float coordinate) {
    // Far-off coordinates are clamped rather than wrapped into another cell's key; a broken (NaN)
    // coordinate lands in cell 0.
    constexpr float limit = 1e6f;
    if (std::isnan(coordinate)) {
        return 0;
    }
    const float scaled = std::clamp(coordinate, -limit, limit) * (1.0f / cellSize);
    const int truncated = static_cast<int>(scaled);
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0); // floor, without a library call
}

} // namespace

ColliderIndex::~ColliderIndex() {
    for (btDbvt& tree : statics_) {
        tree.clear();
    }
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

void ColliderIndex::place(Leaf& leaf, const Aabb& bounds, ColliderRecord& record) {
    leaf.cells = cellsOf(bounds);
    leaf.oversized = cellCount(leaf.cells) > mostCells;
    const Entry entry{&record, &leaf};
    if (leaf.oversized) {
        oversized_.push_back(entry);
        return;
    }
    for (int x = leaf.cells.min.x; x <= leaf.cells.max.x; ++x) {
        for (int y = leaf.cells.min.y; y <= leaf.cells.max.y; ++y) {
            for (int z = leaf.cells.min.z; z <= leaf.cells.max.z; ++z) {
                cells_[keyOf(x, y, z)].push_back(entry);
            }
        }
    }
}

void ColliderIndex::unplace(Leaf& leaf, ColliderRecord& record) {
    const auto drop = [&record](std::vector<Entry>& entries) {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry& entry) { return entry.record == &record; });
        if (found != entries.end()) {
            entries.erase(found);
        }
    };
    if (leaf.oversized) {
        drop(oversized_);
        return;
    }
    for (int x = leaf.cells.min.x; x <= leaf.cells.max.x; ++x) {
        for (int y = leaf.cells.min.y; y <= leaf.cells.max.y; ++y) {
            for (int z = leaf.cells.min.z; z <= leaf.cells.max.z; ++z) {
                const auto found = cells_.find(keyOf(x, y, z));
                drop(found->second);
                if (found->second.empty()) {
                    cells_.erase(found);
                }
            }
        }
    }
}

void ColliderIndex::insert(Leaf& leaf, const Aabb& bounds, ColliderRecord& record, Group group) {
    leaf = Leaf{};
    leaf.group = group;
    if (group == Group::Moving) {
        place(leaf, bounds, record);
    } else {
        btDbvtVolume volume = volumeOf(bounds);
        volume.Expand(btVector3(leafSlack, leafSlack, leafSlack));
        leaf.node = treeOf(group).insert(volume, &record);
    }
}

void ColliderIndex::move(Leaf& leaf, const Aabb& bounds, ColliderRecord& record) {
    if (leaf.group != Group::Moving) {
        btDbvtVolume volume = volumeOf(bounds);
        treeOf(leaf.group).update(leaf.node, volume, leafSlack);
        return;
    }
    if (!leaf.oversized && cellsOf(bounds) == leaf.cells) {
        return;
    }
    unplace(leaf, record);
    place(leaf, bounds, record);
}

void ColliderIndex::remove(Leaf& leaf, ColliderRecord& record) {
    if (leaf.group == Group::Moving) {
        unplace(leaf, record);
    } else {
        treeOf(leaf.group).remove(leaf.node);
        leaf.node = nullptr;
    }
}

void ColliderIndex::regroup(Leaf& leaf, Group group, const Aabb& bounds, ColliderRecord& record) {
    if (leaf.group != group) {
        remove(leaf, record);
        insert(leaf, bounds, record, group);
    }
}

} // namespace Platform
