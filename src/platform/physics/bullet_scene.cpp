#include "platform/physics/bullet_scene.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/speculative_algorithms.h"

namespace Platform {

// Pairs are made only between layers that collide and only where one side can move in response.
struct BulletScene::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        return !objectA->isStaticOrKinematicObject() || !objectB->isStaticOrKinematicObject();
    }
};

// Damping is applied by the physics world (as drag, before each step) and nothing here sweeps, so
// Bullet's prediction of unconstrained motion, used for both, is skipped, and so are the predictive
// contacts of continuous collision detection, which is off.
//
// Most bodies touch nothing most of the time (cars between crossings): for them the solver would
// only add the step's external forces to their velocities, which is done here directly, exactly as
// the solver writes it back. Only islands with contact points reach the solver, gathered in batches
// as Bullet's own island callback does, so that each batch stays in the cache while it is solved.
class BulletScene::World : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar /*timeStep*/) override {}
    void createPredictiveContacts(btScalar /*timeStep*/) override {}
    // Bullet's integration, less continuous collision detection, and without turning a body that does
    // not spin: Bullet would rebuild its rotation from a quaternion, changing it by rounding every
    // step, and recompute its inertia. Most bodies here do not spin (cars waiting or going straight).
    void integrateTransforms(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            body.setHitFraction(1);
            if (!body.isActive() || body.isStaticOrKinematicObject()) {
                continue;
            }
            if (!body.getAngularVelocity().isZero()) {
                btTransform predicted;
                body.predictIntegratedTransform(timeStep, predicted);
                body.proceedToTransform(predicted);
                continue;
            }
            btTransform moved = body.getWorldTransform();
            moved.setOrigin(moved.getOrigin() + body.getLinearVelocity() * timeStep);
            body.setInterpolationWorldTransform(moved);
            body.setInterpolationLinearVelocity(body.getLinearVelocity());
            body.setInterpolationAngularVelocity(body.getAngularVelocity());
            body.setWorldTransform(moved);
        }
    }
    void solveConstraints(btContactSolverInfo& info) override {
        islands_.begin(*m_constraintSolver, info, *m_dispatcher1);
        m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
        m_islandManager->buildAndProcessIslands(m_dispatcher1, this, &islands_);
        islands_.solveBatch();
        m_constraintSolver->allSolved(info, nullptr);
    }

private:
    class Islands : public btSimulationIslandManager::IslandCallback {
    public:
        void begin(btConstraintSolver& solver, const btContactSolverInfo& info, btDispatcher& dispatcher) {
            solver_ = &solver;
            info_ = &info;
            dispatcher_ = &dispatcher;
        }

        void processIsland(btCollisionObject** bodies, int bodyCount, btPersistentManifold** manifolds,
                           int manifoldCount, int /*islandId*/) override {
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
            if (manifolds_.size() > info_->m_minimumSolverBatchSize) {
                solveBatch();
            }
        }
        void solveBatch() {
            if (bodies_.size() == 0) {
                return;
            }
            solver_->solveGroup(&bodies_[0], bodies_.size(), manifolds_.size() > 0 ? &manifolds_[0] : nullptr,
                                manifolds_.size(), nullptr, 0, *info_, nullptr, dispatcher_);
            bodies_.resize(0);
            manifolds_.resize(0);
        }

    private:
        // The solver would find no impulse: no contact point, or only points of shapes still apart
        // (or just touching) between bodies at rest with no force on them, none carrying an impulse
        // over from the last step (cars waiting in a queue).
        static bool nothingToSolve(btPersistentManifold** manifolds, int count) {
            for (int m = 0; m < count; ++m) {
                const btPersistentManifold& manifold = *manifolds[m];
                if (manifold.getNumContacts() == 0) {
                    continue;
                }
                if (!atRest(*manifold.getBody0()) || !atRest(*manifold.getBody1())) {
                    return false;
                }
                for (int p = 0; p < manifold.getNumContacts(); ++p) {
                    const btManifoldPoint& point = manifold.getContactPoint(p);
                    if (point.getDistance() < 0 || point.m_appliedImpulse != 0 ||
                        point.m_appliedImpulseLateral1 != 0 || point.m_appliedImpulseLateral2 != 0) {
                        return false;
                    }
                }
            }
            return true;
        }
        static bool atRest(const btCollisionObject& object) {
            const btRigidBody* body = btRigidBody::upcast(&object);
            return body == nullptr ||
                   (body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero() &&
                    body->getTotalForce().isZero() && body->getTotalTorque().isZero());
        }
        // What the solver writes back for a body no contact acts on.
        void applyExternalForces(btCollisionObject& object) const {
            btRigidBody* body = btRigidBody::upcast(&object);
            if (body == nullptr || body->getInvMass() == 0) {
                return;
            }
            const btScalar step = info_->m_timeStep;
            body->setLinearVelocity(body->getLinearVelocity() +
                                    body->getTotalForce() * body->getInvMass() * step);
            body->setAngularVelocity(body->getAngularVelocity() +
                                     body->getTotalTorque() * body->getInvInertiaTensorWorld() * step);
        }

        btConstraintSolver* solver_ = nullptr;
        const btContactSolverInfo* info_ = nullptr;
        btDispatcher* dispatcher_ = nullptr;
        // Kept from step to step, so that their storage is too.
        btAlignedObjectArray<btCollisionObject*> bodies_;
        btAlignedObjectArray<btPersistentManifold*> manifolds_;
    };

    Islands islands_;
};

BulletScene::BulletScene(const PhysicsSettings& settings)
    : matrix_(settings.collisionMatrix), margin_(settings.collisionMargin),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                     configuration_.get())) {
    gDeactivationTime = settings.sleepDelay;
    // Shapes carry the contact offset themselves (reaching_shapes.h); Bullet's own threshold, meant as
    // a factor of shape size in metres and also added to every broadphase box, stays out of the way.
    gContactBreakingThreshold = settings.collisionMargin;
    useSpeculativeContacts(*dispatcher_, 4.0f * settings.collisionMargin);
    world_->setGravity(btVector3(settings.gravity.x, settings.gravity.y, settings.gravity.z));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->getDispatchInfo().m_useContinuous = false;
    // Sleeping bodies keep their bounds; whatever moves one wakes it (or, for a static collider,
    // updates its bounds itself).
    world_->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = world_->getSolverInfo();
    solver.m_numIterations = settings.solverIterations;
    // Bullet's default only separates penetrations deeper than 0.04 without adding energy: at our
    // scale that is half a car, so every overlap was pushed apart by velocity.
    solver.m_splitImpulsePenetrationThreshold = -settings.collisionMargin;
}

BulletScene::~BulletScene() = default;

float BulletScene::marginFor(const btVector3& halfExtents) const {
    // Bullet keeps a box's outer size and rounds its edges by the margin; never more than a fifth of
    // the thinnest side.
    const float smallest = std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()});
    return std::max(0.0f, std::min(margin_, smallest * 0.2f));
}

void BulletScene::add(btRigidBody& body, int layer) {
    world_->addRigidBody(&body, static_cast<int>(groupOf(layer)), static_cast<int>(maskOf(layer)));
}

void BulletScene::add(btCollisionObject& object, int layer) {
    world_->addCollisionObject(&object, static_cast<int>(groupOf(layer)), static_cast<int>(maskOf(layer)));
}

void BulletScene::remove(btCollisionObject& object) {
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(&object);
    }
}

void BulletScene::step(float step) {
    // No substeps: the engine already runs fixed steps.
    world_->stepSimulation(step, 0, step);
}

} // namespace Platform
