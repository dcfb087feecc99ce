#pragma once

#include "platform/physics/bullet_headers.h"
#include "platform/physics/island_solver.h"
#include "platform/physics/kinematic_velocities.h"

namespace Platform {

// Bullet's discrete dynamics world without the work this engine does not need done:
// - damping is applied by the physics world (as drag, before each step) and nothing sweeps, so
//   Bullet's prediction of unconstrained motion, used for both, is skipped, and so are the predictive
//   contacts of continuous collision detection, which is off;
// - a body that does not spin moves without having its rotation rebuilt from a quaternion, which
//   changes it by rounding every step, and its inertia recomputed (cars waiting or going straight);
// - islands the solver would find no impulse for skip it (island_solver.h);
// - a kinematic body that does not turn has its turn between steps worked out once
//   (kinematic_velocities.h).
class LeanDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void removeRigidBody(btRigidBody* body) override;

protected:
    void predictUnconstraintMotion(btScalar /*timeStep*/) override {}
    void createPredictiveContacts(btScalar /*timeStep*/) override {}
    void integrateTransforms(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& info) override;

private:
    IslandSolver islands_;
    KinematicVelocities kinematic_;
};

} // namespace Platform
