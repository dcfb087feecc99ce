/*
 * Replaces stages of Bullet's step. Within a step the velocities of kinematic bodies are saved
 * first, then contacts are solved island by island, and last the awake dynamic bodies are moved by
 * the solved velocities.
 */
#include "platform/physics/lean_dynamics_world.h"

namespace Platform {

void LeanDynamicsWorld::removeRigidBody(btRigidBody* body) {
    kinematic_.forget(*body);
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// Bullet's own, which also asks bodies that became kinematic after they were added.
void LeanDynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        // The upcast gives null for collision objects that are not rigid bodies, such as static
        // colliders.
        if (body != nullptr && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            kinematic_.save(*body, timeStep);
        }
    }
}

void LeanDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) {
            continue;
        }
        // An exact test: the slightest spin takes the full path, which rebuilds the rotation.
        if (!body.getAngularVelocity().isZero()) {
            btTransform predicted;
            body.predictIntegratedTransform(timeStep, predicted);
            body.proceedToTransform(predicted);
            continue;
        }
        // Where Bullet's integration would put it, with its rotation as it is.
        btTransform moved = body.getWorldTransform();
        // At velocity (2, 0, 0) and a step of 0.02 the origin shifts by 0.04 in x. The rotation is
        // copied untouched, so the world inertia that depends on it still holds.
        moved.setOrigin(moved.getOrigin() + body.getLinearVelocity() * timeStep);
        body.setInterpolationWorldTransform(moved);
        body.setInterpolationLinearVelocity(body.getLinearVelocity());
        body.setInterpolationAngularVelocity(body.getAngularVelocity());
        body.setWorldTransform(moved);
    }
}

// Bullet's own, less the joints this engine has none of.
void LeanDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // The order matters: begin comes before the island manager hands islands to islands_, and
    // solveBatch after the last one.
    islands_.begin(*m_constraintSolver, info, *m_dispatcher1);
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    m_islandManager->buildAndProcessIslands(m_dispatcher1, this, &islands_);
    islands_.solveBatch();
    m_constraintSolver->allSolved(info, nullptr);
}

} // namespace Platform
