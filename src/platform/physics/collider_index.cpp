/*
 * Keeps colliders findable by region and stamps each change, so a caller can tell whether an
 * earlier query still holds. Placing sorts a leaf by size and group into grid columns, the tree
 * (large static) or a list (large moving). Unplacing finds it again from the columns, size flag
 * and group stored in the leaf, so these must stay as placed until then. Every change also passes
 * through touch, whose numbers unchangedSince compares with the caller's.
 */
#include "platform/physics/collider_index.h"

#include <algorithm>
#include <atomic>

#include "platform/physics/bullet_convert.h"

namespace Platform {

namespace {

// A collider spanning more columns than this is kept out of them (and counts as large).
constexpr std::int64_t largeLeafColumns = 16;
// Slack around the tree's leaves, whose colliders rarely move.
constexpr float leafSlack = 0.005f;
// Checking more columns than this costs about what the query saves.
constexpr std::int64_t mostColumnsChecked = 16;
// Each index numbers its changes from its own range, so numbers never repeat across indexes.
constexpr std::uint64_t changesPerIndex = std::uint64_t(1) << 40;

std::uint64_t firstChangeOfNewIndex() {
    static std::atomic<std::uint64_t> indexes{0};
    // The first index starts at 2^40 and the second at 2 * 2^40, so a change number of 0 is stale
    // in every index.
    return ++indexes * changesPerIndex;
}

} // namespace

ColliderIndex::ColliderIndex() : changes_(firstChangeOfNewIndex()), largeChanges_(changes_) {
    columnChanges_.fill(changes_);
}

ColliderIndex::~ColliderIndex() {
    largeStatic_.clear();
}

btDbvtVolume ColliderIndex::volumeOf(const Aabb& bounds) {
    return btDbvtVolume::FromMM(toBullet(bounds.min), toBullet(bounds.max));
}

void ColliderIndex::touch(const Leaf& leaf) {
    const std::uint64_t change = ++changes_;
    if (leaf.large) {
        largeChanges_ = change;
    } else if (leaf.changeSlotCount > 0) {
        for (std::uint8_t i = 0; i < leaf.changeSlotCount; ++i) {
            columnChanges_[leaf.changeSlots[i]] = change;
        }
    } else {
        forEachChangeSlot(leaf.columns, [&](std::size_t slot) { columnChanges_[slot] = change; });
    }
}

bool ColliderIndex::unchangedSince(const CellRange& columns, std::uint64_t change) const {
    // Subtracting the remainder gives the start of this index's range: a lower number came from an
    // earlier index, one above changes_ from a later one. A large collider may reach any region,
    // so its change makes every answer stale.
    if (change < changes_ - (changes_ % changesPerIndex) || change > changes_ || largeChanges_ > change) {
        return false;
    }
    // Columns are clamped to a few million a side, so the product cannot overflow.
    const std::int64_t count =
        std::int64_t(columns.max.x - columns.min.x + 1) * (columns.max.z - columns.min.z + 1);
    // 4 by 4 columns are still checked; 5 by 4 make 20 and count as changed, which costs the
    // caller only a new query.
    if (count > mostColumnsChecked) {
        return false;
    }
    bool unchanged = true;
    forEachChangeSlot(columns, [&](std::size_t slot) { unchanged &= columnChanges_[slot] <= change; });
    return unchanged;
}

void ColliderIndex::place(Leaf& leaf, const Aabb& bounds) {
    ++counts_[static_cast<int>(leaf.group)];
    staticTriggersVersion_ += leaf.group == Group::StaticTrigger ? 1 : 0;
    leaf.columns = GridCells::columnsOf(bounds.min, bounds.max);
    leaf.large = GridCells::count(leaf.columns) > largeLeafColumns;
    leaf.changeSlotCount = 0;
    // A leaf over 2 by 2 columns stores its four stamps; one over 3 by 2 keeps the count at 0, and
    // touch walks its columns instead.
    if (GridCells::count(leaf.columns) <= static_cast<std::int64_t>(leaf.changeSlots.size())) {
        forEachChangeSlot(leaf.columns, [&](std::size_t slot) {
            leaf.changeSlots[leaf.changeSlotCount++] = static_cast<std::uint16_t>(slot);
        });
    }
    touch(leaf);
    if (!leaf.large) {
        GridCells::forEach(leaf.columns, [&](std::uint64_t key) { columns_.at(key).push_back(&leaf); });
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
    touch(leaf);
    const auto drop = [&leaf](std::vector<const Leaf*>& leaves) {
        if (const auto found = std::find(leaves.begin(), leaves.end(), &leaf); found != leaves.end()) {
            leaves.erase(found);
        }
    };
    if (!leaf.large) {
        GridCells::forEach(leaf.columns, [&](std::uint64_t key) { drop(columns_.at(key)); });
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
    if (!leaf.large && GridCells::holdsColumns(leaf.columns, bounds.min, bounds.max)) {
        touch(leaf);
        return;
    }
    if (leaf.large && leaf.group != Group::Moving &&
        GridCells::count(GridCells::columnsOf(bounds.min, bounds.max)) > largeLeafColumns) {
        touch(leaf);
        btDbvtVolume volume = volumeOf(bounds);
        // The tree leaves the node alone while its slackened volume contains the new bounds;
        // otherwise it widens them by leafSlack and reinserts.
        largeStatic_.update(leaf.node, volume, leafSlack);
        return;
    }
    // This order matters: place overwrites the columns and size flag that unplace needs to find
    // the old entries. Both touch the leaf, so the region left and the region entered are each
    // stamped.
    unplace(leaf);
    place(leaf, bounds);
}

void ColliderIndex::remove(Leaf& leaf) {
    unplace(leaf);
}

void ColliderIndex::regroup(Leaf& leaf, Group group, const Aabb& bounds) {
    if (leaf.group != group) {
        // Unplace while the old group is set, since it picks the count and container to take the
        // leaf from.
        unplace(leaf);
        leaf.group = group;
        place(leaf, bounds);
    }
}

} // namespace Platform
