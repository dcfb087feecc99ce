/*
 * Passes islands to the constraint solver in batches, and only adds external forces to the bodies
 * of islands with nothing to solve. The other steps use the pointers begin stores, so it has to
 * come first. processIsland gathers bodies and manifolds until they make a batch; solveBatch
 * solves and empties them, and is needed once more after the last island.
 */
#include "platform/physics/island_solver.h"

namespace Platform {

void IslandSolver::begin(btConstraintSolver& solver, const btContactSolverInfo& info,
                         btDispatcher& dispatcher) {
    solver_ = &solver;
    info_ = &info;
    dispatcher_ = &dispatcher;
}

void IslandSolver::processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                                 int manifoldCount, int /*islandId*/) {
    if (nothingToSolve(manifolds, manifoldCount)) {
        for (int i = 0; i < bodyCount; ++i) {
            applyExternalForces(*bodies[i]);
        }
        return;
    }
    for (int i = 0; i < bodyCount; ++i) {
        bodies_.push_back(bodies[i]);
    }
    for (int i = 0; i < manifoldCount; ++i) {
        manifolds_.push_back(manifolds[i]);
    }
    // Islands are added whole, so with a minimum of 100, islands of 80 and 30 manifolds are solved
    // together as 110.
    if (manifolds_.size() > info_->m_minimumSolverBatchSize) {
        solveBatch();
    }
}

void IslandSolver::solveBatch() {
    if (bodies_.size() == 0) {
        return;
    }
    solver_->solveGroup(&bodies_[0], bodies_.size(), manifolds_.size() > 0 ? &manifolds_[0] : nullptr,
                        manifolds_.size(), nullptr, 0, *info_, nullptr, dispatcher_);
    bodies_.resize(0);
    manifolds_.resize(0);
}

// Points just touching count as apart: with nothing moving, the solver asks nothing of them either.
bool IslandSolver::nothingToSolve(btPersistentManifold** manifolds, int count) {
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        // Skipped before its bodies are looked at, so moving bodies with only empty manifolds
        // still need no solving.
        if (manifold.getNumContacts() == 0) {
            continue;
        }
        if (!atRest(*manifold.getBody0()) || !atRest(*manifold.getBody1())) {
            return false;
        }
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // An impulse kept from an earlier solve counts even on a point that is now apart.
            if (point.getDistance() < 0 || point.m_appliedImpulse != 0 ||
                point.m_appliedImpulseLateral1 != 0 || point.m_appliedImpulseLateral2 != 0) {
                return false;
            }
        }
    }
    return true;
}

bool IslandSolver::atRest(const btCollisionObject& object) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    // An object that is not a rigid body counts as at rest.
    return body == nullptr || (body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero() &&
                               body->getTotalForce().isZero() && body->getTotalTorque().isZero());
}

void IslandSolver::applyExternalForces(btCollisionObject& object) const {
    btRigidBody* body = btRigidBody::upcast(&object);
    if (body == nullptr || body->getInvMass() == 0) {
        return;
    }
    const btScalar step = info_->m_timeStep;
    // A force of 10 on an inverse mass of 0.5 over a step of 0.02 adds 0.1.
    body->setLinearVelocity(body->getLinearVelocity() + body->getTotalForce() * body->getInvMass() * step);
    body->setAngularVelocity(body->getAngularVelocity() +
                             body->getTotalTorque() * body->getInvInertiaTensorWorld() * step);
}

} // namespace Platform
