#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <glm/vec3.hpp>

#include "platform/physics/world_shape.h"

namespace Platform {

struct ColliderRecord;

// Bounding volumes of every collider in the world, solid and trigger, for casts and trigger overlaps.
//
// Static colliders sit in a bounding volume tree: they rarely move, and a road's volume may cover
// everything. Colliders on bodies sit in a uniform grid of cells a few car lengths wide: they move
// every step, are all about the same size, and a cast or trigger asks about a small region, so a
// query reads one or two cells where a tree would walk dozens of nodes. The rare body collider
// larger than a few cells is kept in a list every query checks.
class ColliderTree {
public:
    struct CellRange {
        glm::ivec3 min{0};
        glm::ivec3 max{-1};
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    struct Leaf {
        btDbvtNode* node = nullptr; // static colliders
        bool moving = false;
        bool oversized = false;
        CellRange cells; // moving colliders not oversized
        mutable std::uint32_t seen = 0;
    };

    ColliderTree() = default;
    ~ColliderTree();
    ColliderTree(const ColliderTree&) = delete;
    ColliderTree& operator=(const ColliderTree&) = delete;

    // The leaf is the collider's own: cells refer to it until it is removed.
    void insert(Leaf& leaf, const Aabb& bounds, ColliderRecord& record, bool moving);
    void move(Leaf& leaf, const Aabb& bounds, ColliderRecord& record);
    void remove(Leaf& leaf, ColliderRecord& record);
    // Moves the leaf between the tree and the grid when the collider got or lost a body.
    void setMoving(Leaf& leaf, bool moving, const Aabb& bounds, ColliderRecord& record);

    // visit(ColliderRecord&) once for every collider whose volume may touch bounds, in an order that
    // depends only on what was inserted, moved and removed before.
    template <class Visit> void query(const Aabb& bounds, Visit&& visit) const;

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

    btDbvt static_;
    mutable btAlignedObjectArray<const btDbvtNode*> stack_;
    std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
    std::vector<Entry> oversized_;
    mutable std::uint32_t queryStamp_ = 0;
};

template <class Visit> void ColliderTree::query(const Aabb& bounds, Visit&& visit) const {
    if (static_.m_root != nullptr) {
        const btDbvtVolume volume = volumeOf(bounds);
        stack_.resize(0);
        stack_.push_back(static_.m_root);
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
