#include "platform/physics/bullet_scene.h"

#include <algorithm>

#include "platform/physics/grid_broadphase.h"
#include "platform/physics/lean_dynamics_world.h"
#include "platform/physics/reaching_contact_algorithms.h"

namespace Platform {

namespace {

btDefaultCollisionConstructionInfo collisionConstruction() {
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize = reachingAlgorithmSize();
    return info;
}

} // namespace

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

BulletScene::BulletScene(const PhysicsSettings& settings)
    : matrix_(settings.collisionMatrix), margin_(settings.collisionMargin),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(collisionConstruction())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<GridBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<LeanDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 configuration_.get())) {
    gDeactivationTime = settings.sleepDelay;
    // Shapes carry the contact offset themselves (reaching_shapes.h); Bullet's own threshold, meant as
    // a factor of shape size in metres and also added to every broadphase box, stays out of the way.
    gContactBreakingThreshold = settings.collisionMargin;
    useReachingContacts(*dispatcher_, 4.0f * settings.collisionMargin);
    world_->setGravity(btVector3(settings.gravity.x, settings.gravity.y, settings.gravity.z));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->getDispatchInfo().m_useContinuous = false;
    // Sleeping bodies keep their bounds: the physics world updates them where it moves a body without
    // waking it, as it does for the static colliders it moves.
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
