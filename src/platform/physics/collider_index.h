#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <glm/vec3.hpp>

#include "platform/physics/world_shape.h"

namespace Platform {

struct ColliderRecord;

// Bounding volumes of every collider in the world, solid and trigger, for casts and trigger overlaps,
// in three groups a query picks from: static solid colliders, static triggers, and colliders on bodies.
//
// Static colliders sit in bounding volume trees, one per group: they rarely move, and a road's volume
// may cover everything; trigger detection asks only for the triggers. Colliders on bodies sit in a
// uniform grid of cells a few car lengths wide: they move every step, are all about the same size, and
// a cast or trigger asks about a small region, so a query reads one or two cells where a tree would
// walk dozens of nodes. The rare body collider larger than a few cells is kept in a list every query
// of that group checks.
class ColliderIndex {
public:
    enum class Group : std::uint8_t { StaticSolid, StaticTrigger, Moving };
    // A set of groups, one bit each.
    using Groups = unsigned;
    static constexpr Groups bit(Group group) { return 1u << static_cast<unsigned>(group); }
    static constexpr Groups allGroups = 7;

    struct CellRange {
        glm::ivec3 min{0};
        glm::ivec3 max{-1};
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    struct Leaf {
        btDbvtNode* node = nullptr; // static colliders
        Group group = Group::StaticSolid;
        bool oversized = false;
        CellRange cells; // moving colliders not oversized
        mutable std::uint32_t seen = 0;
    };

    ColliderIndex() = default;
    ~ColliderIndex();
    ColliderIndex(const ColliderIndex&) = delete;
    ColliderIndex& operator=(const ColliderIndex&) = delete;

    // The leaf is the collider's own: cells refer to it until it is removed.
    void insert(Leaf& leaf, const Aabb& bounds, ColliderRecord& record, Group group);
    void move(Leaf& leaf, const Aabb& bounds, ColliderRecord& record);
    void remove(Leaf& leaf, ColliderRecord& record);
    // Moves the leaf to another group when the collider got or lost a body or changed its trigger flag.
    void regroup(Leaf& leaf, Group group, const Aabb& bounds, ColliderRecord& record);

    // visit(ColliderRecord&) once for every collider of groups whose volume may touch bounds, in an
    // order that depends only on what was inserted, moved and removed before.
    template <class Visit> void query(const Aabb& bounds, Groups groups, Visit&& visit) const;

private:
    struct Entry {
        ColliderRecord* record;
        const Leaf* leaf;
    };

    static btDbvtVolume volumeOf(const Aabb& bounds);
    static CellRange cellsOf(const Aabb& bounds);
    static std::int64_t cellCount(const CellRange& cells);
    static std::uint64_t keyOf(int x, int y, int z);
    void place(Leaf& leaf, const Aabb& bounds, ColliderRecord& record);
    void unplace(Leaf& leaf, ColliderRecord& record);

    btDbvt& treeOf(Group group) { return statics_[static_cast<int>(group)]; }
    template <class Visit> void queryTree(const btDbvt& tree, const btDbvtVolume& volume, Visit& visit) const;
    template <class Visit> void queryGrid(const Aabb& bounds, Visit& visit) const;

    btDbvt statics_[2]; // by group: solid, trigger
    mutable btAlignedObjectArray<const btDbvtNode*> stack_;
    std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
    std::vector<Entry> oversized_;
    mutable std::uint32_t queryStamp_ = 0;
};

template <class Visit> void ColliderIndex::query(const Aabb& bounds, Groups groups, Visit&& visit) const {
    const btDbvtVolume volume = volumeOf(bounds);
    for (const Group group : {Group::StaticSolid, Group::StaticTrigger}) {
        if ((groups & bit(group)) != 0) {
            queryTree(statics_[static_cast<int>(group)], volume, visit);
        }
    }
    if ((groups & bit(Group::Moving)) != 0) {
        queryGrid(bounds, visit);
    }
}

template <class Visit>
void ColliderIndex::queryTree(const btDbvt& tree, const btDbvtVolume& volume, Visit& visit) const {
    if (tree.m_root == nullptr) {
        return;
    }
    stack_.resize(0);
    stack_.push_back(tree.m_root);
    while (stack_.size() > 0) {
        const btDbvtNode* node = stack_[stack_.size() - 1];
        stack_.pop_back();
        if (!Intersect(node->volume, volume)) {
            continue;
        }
        if (node->isinternal()) {
            stack_.push_back(node->childs[0]);
            stack_.push_back(node->childs[1]);
        } else {
            visit(*static_cast<ColliderRecord*>(node->data));
        }
    }
}

template <class Visit> void ColliderIndex::queryGrid(const Aabb& bounds, Visit& visit) const {
    // A collider spanning several cells is visited once.
    const std::uint32_t stamp = ++queryStamp_;
    const auto visitEntries = [&](const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            if (entry.leaf->seen != stamp) {
                entry.leaf->seen = stamp;
                visit(*entry.record);
            }
        }
    };
    const CellRange range = cellsOf(bounds);
    if (cellCount(range) > static_cast<std::int64_t>(cells_.size())) {
        for (const auto& [key, entries] : cells_) {
            visitEntries(entries);
        }
    } else {
        for (int x = range.min.x; x <= range.max.x; ++x) {
            for (int y = range.min.y; y <= range.max.y; ++y) {
                for (int z = range.min.z; z <= range.max.z; ++z) {
                    if (const auto found = cells_.find(keyOf(x, y, z)); found != cells_.end()) {
                        visitEntries(found->second);
                    }
                }
            }
        }
    }
    visitEntries(oversized_);
}

} // namespace Platform
