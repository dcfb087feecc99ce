#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/cell_table.h"
#include "platform/physics/grid_cells.h"

namespace Platform {

// Bullet's broadphase on a uniform grid. Like Bullet's tree broadphase, it keeps each bounding box
// inside a fat box (the box grown by a margin) and looks for pairs only when a box leaves its fat box,
// which then grows around it anew; a pair exists while two fat boxes overlap. Where the tree
// broadphase reinserts a car into its tree and walks the tree for new pairs, here a car looks at the
// few grid columns its fat box is filed in, and each box knows its pairs. Fat boxes spanning many
// columns (a road) are kept in a list every moved box checks, and look at every box themselves.
//
// Each step, in calculateOverlappingPairs: the pairs of moved boxes that no longer overlap end, then
// each moved box, in the order it moved, adds the pairs it overlaps, candidates in the order they
// were filed. So the pairs, and their order, depend only on what the world did before.
class GridBroadphase : public btBroadphaseInterface {
public:
    GridBroadphase();
    ~GridBroadphase() override;
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    struct Proxy;

    void file(Proxy& proxy);
    void unfile(Proxy& proxy);
    void markMoved(Proxy& proxy);
    // visit(Proxy&) once for every box filed in the columns and every large box: all that may overlap
    // a box in them. Every box, in the order they came, when there are more columns than in use.
    template <class Visit> void forEachFiled(const GridCells::Range& columns, Visit&& visit);

    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    std::vector<std::unique_ptr<Proxy>> proxies_;
    CellTable<Proxy*> columns_; // by the key of the column's cell at height 0
    std::vector<Proxy*> large_;
    std::vector<Proxy*> moved_; // since the last calculateOverlappingPairs, in the order they moved
    int nextId_ = 1;
    std::uint32_t stamp_ = 0;
};

} // namespace Platform
