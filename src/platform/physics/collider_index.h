#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <glm/vec3.hpp>

#include "platform/physics/cell_table.h"
#include "platform/physics/grid_cells.h"
#include "platform/physics/world_shape.h"

namespace Platform {

struct ColliderRecord;

// Bounding volumes of every collider in the world, solid and trigger, for casts and trigger overlaps,
// in three groups a query picks from: static solid colliders, static triggers, and colliders on bodies.
//
// Colliders sit in the grid's columns, a few car lengths wide: bodies move every step and are all
// about the same size, static triggers are small too, and a cast or trigger asks about a small region,
// so a query reads one or two columns where a tree would walk a dozen nodes. A collider larger than a
// few columns (a road) is kept apart: in a bounding volume tree if static, in a list every query
// checks if on a body.
class ColliderIndex {
public:
    enum class Group : std::uint8_t { StaticSolid, StaticTrigger, Moving };
    // A set of groups, one bit each.
    using Groups = unsigned;
    static constexpr Groups bit(Group group) { return 1u << static_cast<unsigned>(group); }
    static constexpr Groups allGroups = 7;

    using CellRange = GridCells::Range;
    struct Leaf {
        ColliderRecord* record = nullptr;
        Group group = Group::StaticSolid;
        bool large = false;
        CellRange columns;          // of a collider that is not large
        btDbvtNode* node = nullptr; // of a large static collider
        mutable std::uint32_t seen = 0;
        // The change stamps of its columns, for the few columns most colliders cover (0: more).
        std::array<std::uint16_t, 4> changeSlots{};
        std::uint8_t changeSlotCount = 0;
    };

    ColliderIndex();
    ~ColliderIndex();
    ColliderIndex(const ColliderIndex&) = delete;
    ColliderIndex& operator=(const ColliderIndex&) = delete;

    // The leaf is the collider's own: the index refers to it until it is removed.
    void insert(Leaf& leaf, const Aabb& bounds, ColliderRecord& record, Group group);
    void move(Leaf& leaf, const Aabb& bounds);
    void remove(Leaf& leaf);
    // Moves the leaf to another group when the collider got or lost a body or changed its trigger flag.
    void regroup(Leaf& leaf, Group group, const Aabb& bounds);

    // visit(ColliderRecord&) once for every collider of groups whose volume may touch bounds, in an
    // order that depends only on what was inserted, moved and removed before.
    template <class Visit> void query(const Aabb& bounds, Groups groups, Visit&& visit) const {
        query(bounds, GridCells::columnsOf(bounds.min, bounds.max), groups, std::forward<Visit>(visit));
    }
    // The same, for a caller that has worked out the columns of bounds already.
    template <class Visit>
    void query(const Aabb& bounds, const CellRange& columns, Groups groups, Visit&& visit) const;

    // Changes whenever a static trigger is added, moved or removed: what was found of them before
    // still holds while it stays the same.
    std::uint32_t staticTriggersVersion() const { return staticTriggersVersion_; }

    // Changes by region, for callers that keep what a query found. Every insert, move (however
    // small), removal and regrouping, and every touch(), stamps the columns the leaf covers with the
    // next change number. While no column around bounds got a number past one read from
    // latestChange(), a query over bounds visits the same colliders in the same state as then.
    // Numbers never repeat across indexes: a number read from one index is stale in any other.
    std::uint64_t latestChange() const { return changes_; }
    // Asked by the columns of bounds (GridCells::columnsOf), which a caller keeps from its query.
    bool unchangedSince(const CellRange& columns, std::uint64_t change) const;
    // For a change to the collider the index does not see itself (its layer).
    void touch(const Leaf& leaf);

private:
    static btDbvtVolume volumeOf(const Aabb& bounds);
    void place(Leaf& leaf, const Aabb& bounds);
    void unplace(Leaf& leaf);
    template <class Visit>
    static void queryTree(const btDbvtNode* node, const btDbvtVolume& volume, Visit& visit);

    // Change stamps tile the columns 32 by 32 (eight units square): columns that far apart share a
    // stamp, which only makes a caller query again. Large colliders share one stamp.
    static constexpr int changeTile = 32;
    static std::size_t changeSlotOf(int columnX, int columnZ) {
        return static_cast<std::size_t>((columnX & (changeTile - 1)) * changeTile +
                                        (columnZ & (changeTile - 1)));
    }
    template <class Visit> static void forEachChangeSlot(const CellRange& columns, Visit&& visit) {
        for (int x = columns.min.x; x <= columns.max.x; ++x) {
            for (int z = columns.min.z; z <= columns.max.z; ++z) {
                visit(changeSlotOf(x, z));
            }
        }
    }

    bool hasAny(Groups groups) const {
        for (const Group group : {Group::StaticSolid, Group::StaticTrigger, Group::Moving}) {
            if ((groups & bit(group)) != 0 && counts_[static_cast<int>(group)] > 0) {
                return true;
            }
        }
        return false;
    }

    CellTable<const Leaf*> columns_;
    std::size_t counts_[3] = {0, 0, 0}; // leaves by group
    std::uint32_t staticTriggersVersion_ = 1;
    btDbvt largeStatic_;
    std::vector<const Leaf*> largeMoving_;
    mutable std::uint32_t queryStamp_ = 0;
    std::uint64_t changes_;
    std::array<std::uint64_t, changeTile * changeTile> columnChanges_;
    std::uint64_t largeChanges_;
};

template <class Visit>
void ColliderIndex::query(const Aabb& bounds, const CellRange& columns, Groups groups, Visit&& visit) const {
    if (!hasAny(groups)) {
        return;
    }
    // A collider spanning several columns is visited once.
    const std::uint32_t stamp = ++queryStamp_;
    const auto visitLeaf = [&](const Leaf* leaf) {
        if (leaf->seen != stamp && (groups & bit(leaf->group)) != 0) {
            leaf->seen = stamp;
            visit(*leaf->record);
        }
    };
    const auto visitAll = [&](const std::vector<const Leaf*>& leaves) {
        for (const Leaf* leaf : leaves) {
            visitLeaf(leaf);
        }
    };
    if (GridCells::count(columns) > static_cast<std::int64_t>(columns_.size())) {
        columns_.forEach(visitAll);
    } else {
        GridCells::forEach(columns, [&](std::uint64_t key) {
            if (const std::vector<const Leaf*>* leaves = columns_.find(key)) {
                visitAll(*leaves);
            }
        });
    }
    if (largeStatic_.m_root != nullptr &&
        (groups & (bit(Group::StaticSolid) | bit(Group::StaticTrigger))) != 0) {
        queryTree(largeStatic_.m_root, volumeOf(bounds), visitLeaf);
    }
    visitAll(largeMoving_);
}

template <class Visit>
void ColliderIndex::queryTree(const btDbvtNode* node, const btDbvtVolume& volume, Visit& visit) {
    if (!Intersect(node->volume, volume)) {
        return;
    }
    if (node->isinternal()) {
        queryTree(node->childs[0], volume, visit);
        queryTree(node->childs[1], volume, visit);
    } else {
        visit(static_cast<const Leaf*>(node->data));
    }
}

} // namespace Platform
