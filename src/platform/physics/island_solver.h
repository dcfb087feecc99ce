#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/bullet_headers.h"

namespace Platform {

// Hands Bullet's simulation islands to the constraint solver, leaving out those it would find no
// impulse for: islands without contact points (most bodies touch nothing most of the time: cars
// between crossings), and islands at rest whose points are all apart and carry no impulse (cars
// waiting in a queue). Their bodies only take the step's external forces, added here exactly as the
// solver writes them back. The others are solved in batches, as Bullet's own island callback does,
// so that each batch stays in the cache while it is solved.
class IslandSolver : public btSimulationIslandManager::IslandCallback {
public:
    // Before the islands of a step are processed.
    void begin(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher);
    void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                       int manifoldCount, int islandId) override;
    // After the last island: solves what is left gathered.
    void solveBatch();

private:
    static bool nothingToSolve(btPersistentManifold** manifolds, int count);
    static bool atRest(const btCollisionObject& object);
    void applyExternalForces(btCollisionObject& object) const;

    btConstraintSolver* solver_ = nullptr;
    const btContactSolverInfo* info_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    // Kept from step to step, so that their storage is too.
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

} // namespace Platform
