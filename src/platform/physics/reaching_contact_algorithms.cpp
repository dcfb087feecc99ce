#include "platform/physics/reaching_contact_algorithms.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

#include "platform/physics/box_contacts.h"

namespace Platform {

namespace {

// Points of one pair found in one step, in Bullet's convention (normal from body 1 towards body 0,
// points on body 1, negative distances where the shapes overlap).
struct FoundPoints {
    static constexpr int capacity = BoxContacts::capacity;
    btVector3 normalOnB{0, 0, 0};
    btVector3 pointsOnB[capacity];
    btScalar distances[capacity];
    int count = 0;
};

// Whether a contact can turn the object: not when it is static, or when its rotation is frozen on
// every axis and it does not spin. Then every point of a contact gives the solver the same row (only
// the distances differ), and the deepest one alone does what they all would.
bool cannotTurn(const btCollisionObject& object) {
    const btRigidBody* body = btRigidBody::upcast(&object);
    return body == nullptr || (body->getAngularFactor().isZero() && body->getAngularVelocity().isZero());
}

// One point in the middle of the found ones, as deep as the deepest.
void mergeIntoOne(FoundPoints& found) {
    btVector3 middle(0, 0, 0);
    btScalar deepest = found.distances[0];
    for (int i = 0; i < found.count; ++i) {
        middle += found.pointsOnB[i];
        deepest = std::min(deepest, found.distances[i]);
    }
    found.pointsOnB[0] = middle / btScalar(found.count);
    found.distances[0] = deepest;
    found.count = 1;
}

// A resting point found again this close to where it was (on either body) keeps its impulses.
btScalar warmStartDistance = 0;

// The manifold handling every pair algorithm here shares. Each step the manifold holds exactly the
// points just found. Bullet's own way of keeping points (merging a new point into any old one within
// the contact breaking threshold) would fold a car's four corners into one at this scale, with a
// threshold long enough for reaching contacts.
class PairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    PairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                  const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(info.m_manifold) {
        if (manifold_ == nullptr &&
            m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
            manifold_ =
                m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
            ownsManifold_ = true;
        }
    }
    ~PairAlgorithm() override {
        if (ownsManifold_ && manifold_ != nullptr) {
            m_dispatcher->releaseManifold(manifold_);
        }
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& /*info*/, btManifoldResult* result) override {
        if (manifold_ == nullptr) {
            return;
        }
        result->setPersistentManifold(manifold_);
        const bool merge =
            cannotTurn(*body0->getCollisionObject()) && cannotTurn(*body1->getCollisionObject());
        const Placement now{body0->getWorldTransform(), body1->getWorldTransform(), merge};
        if (found_ && now == last_) {
            // Nothing moved (cars waiting in a queue): the same points again, kept where they are.
            for (int i = 0; i < manifold_->getNumContacts(); ++i) {
                ++manifold_->getContactPoint(i).m_lifeTime;
            }
            return;
        }
        FoundPoints found;
        findPoints(*body0, *body1, manifold_->getContactBreakingThreshold(), found);
        if (merge && found.count > 1) {
            mergeIntoOne(found);
        }
        refill(*body0, *body1, found);
        last_ = now;
        found_ = true;
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ != nullptr && ownsManifold_) {
            manifolds.push_back(manifold_);
        }
    }

protected:
    virtual void findPoints(const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1,
                            btScalar maxDistance, FoundPoints& found) = 0;

private:
    void refill(const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1,
                const FoundPoints& found) {
        // No contact has no normal to build friction directions on.
        if (found.count == 0) {
            manifold_->clearManifold();
            return;
        }
        const btCollisionObject* object0 = body0.getCollisionObject();
        const btCollisionObject* object1 = body1.getCollisionObject();
        // Like btManifoldResult::addContactPoint, the manifold may list the two bodies the other way round.
        const bool swapped = manifold_->getBody0() != object0;
        const btTransform& transform0 = (swapped ? object1 : object0)->getWorldTransform();
        const btTransform& transform1 = (swapped ? object0 : object1)->getWorldTransform();
        btVector3 lateral1, lateral2;
        btPlaneSpace1(found.normalOnB, lateral1, lateral2);

        btVector3 onA[FoundPoints::capacity];
        btVector3 localA[FoundPoints::capacity];
        btVector3 localB[FoundPoints::capacity];
        for (int i = 0; i < found.count; ++i) {
            onA[i] = found.pointsOnB[i] + found.normalOnB * found.distances[i];
            localA[i] = transform0.invXform(swapped ? found.pointsOnB[i] : onA[i]);
            localB[i] = transform1.invXform(swapped ? onA[i] : found.pointsOnB[i]);
        }
        // A resting contact finds the same points every step: update them where they are, which keeps
        // their impulses for the solver's warm start.
        int matches[FoundPoints::capacity];
        bool inPlace = found.count == manifold_->getNumContacts();
        for (int i = 0; i < found.count && inPlace; ++i) {
            matches[i] = nearestPoint(localA[i], localB[i], matches, i);
            inPlace = matches[i] >= 0;
        }
        if (!inPlace) {
            manifold_->clearManifold();
        }
        for (int i = 0; i < found.count; ++i) {
            if (inPlace) {
                btManifoldPoint& point = manifold_->getContactPoint(matches[i]);
                point.m_localPointA = localA[i];
                point.m_localPointB = localB[i];
                point.m_positionWorldOnA = onA[i];
                point.m_positionWorldOnB = found.pointsOnB[i];
                point.m_normalWorldOnB = found.normalOnB;
                point.m_distance1 = found.distances[i];
                point.m_lateralFrictionDir1 = lateral1;
                point.m_lateralFrictionDir2 = lateral2;
                ++point.m_lifeTime;
                continue;
            }
            btManifoldPoint point(localA[i], localB[i], found.normalOnB, found.distances[i]);
            point.m_positionWorldOnA = onA[i];
            point.m_positionWorldOnB = found.pointsOnB[i];
            point.m_combinedFriction = btManifoldResult::calculateCombinedFriction(object0, object1);
            point.m_combinedRestitution = btManifoldResult::calculateCombinedRestitution(object0, object1);
            point.m_combinedRollingFriction =
                btManifoldResult::calculateCombinedRollingFriction(object0, object1);
            point.m_combinedSpinningFriction =
                btManifoldResult::calculateCombinedSpinningFriction(object0, object1);
            point.m_lateralFrictionDir1 = lateral1;
            point.m_lateralFrictionDir2 = lateral2;
            point.m_partId0 = swapped ? body1.m_partId : body0.m_partId;
            point.m_partId1 = swapped ? body0.m_partId : body1.m_partId;
            point.m_index0 = swapped ? body1.m_index : body0.m_index;
            point.m_index1 = swapped ? body0.m_index : body1.m_index;
            manifold_->addManifoldPoint(point);
        }
    }

    // The manifold point within the warm start distance of the new one, on either body (a car's
    // corner stays put on the car while it slides along the road), not yet taken by an earlier new
    // point; -1 if none.
    int nearestPoint(const btVector3& localA, const btVector3& localB, const int* taken,
                     int takenCount) const {
        btScalar nearest = warmStartDistance * warmStartDistance;
        int found = -1;
        for (int i = 0; i < manifold_->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold_->getContactPoint(i);
            const btScalar distance =
                std::min(point.m_localPointA.distance2(localA), point.m_localPointB.distance2(localB));
            if (distance <= nearest && std::find(taken, taken + takenCount, i) == taken + takenCount) {
                nearest = distance;
                found = i;
            }
        }
        return found;
    }

    // What the points were last found for: the two shapes' poses, and whether they were merged.
    struct Placement {
        btTransform pose0;
        btTransform pose1;
        bool merged = false;

        friend bool operator==(const Placement& a, const Placement& b) {
            return a.merged == b.merged && samePose(a.pose0, b.pose0) && samePose(a.pose1, b.pose1);
        }
        static bool samePose(const btTransform& a, const btTransform& b) {
            const btVector3& p = a.getOrigin();
            const btVector3& q = b.getOrigin();
            return a.getBasis() == b.getBasis() && p.x() == q.x() && p.y() == q.y() && p.z() == q.z();
        }
    };

    btPersistentManifold* manifold_;
    bool ownsManifold_ = false;
    Placement last_;
    bool found_ = false;
};

class BoxBoxAlgorithm : public PairAlgorithm {
public:
    using PairAlgorithm::PairAlgorithm;

protected:
    void findPoints(const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1,
                    btScalar maxDistance, FoundPoints& found) override {
        BoxContacts contacts;
        if (findBoxContacts(boxOf(body0), boxOf(body1), maxDistance, contacts, rotation_)) {
            found.normalOnB = contacts.normalOnB;
            found.count = contacts.count;
            for (int i = 0; i < contacts.count; ++i) {
                found.pointsOnB[i] = contacts.pointsOnB[i];
                found.distances[i] = contacts.distances[i];
            }
        }
    }

private:
    static OrientedBox boxOf(const btCollisionObjectWrapper& wrapper) {
        const auto* shape = static_cast<const btBoxShape*>(wrapper.getCollisionShape());
        const btTransform& transform = wrapper.getWorldTransform();
        return {transform.getOrigin(), transform.getBasis(), shape->getHalfExtentsWithMargin()};
    }

    BoxPairRotation rotation_;
};

class SphereSphereAlgorithm : public PairAlgorithm {
public:
    using PairAlgorithm::PairAlgorithm;

protected:
    void findPoints(const btCollisionObjectWrapper& body0, const btCollisionObjectWrapper& body1,
                    btScalar maxDistance, FoundPoints& found) override {
        const btScalar radius0 = static_cast<const btSphereShape*>(body0.getCollisionShape())->getRadius();
        const btScalar radius1 = static_cast<const btSphereShape*>(body1.getCollisionShape())->getRadius();
        const btVector3 offset =
            body0.getWorldTransform().getOrigin() - body1.getWorldTransform().getOrigin();
        const btScalar length = offset.length();
        const btScalar distance = length - radius0 - radius1;
        if (distance > maxDistance) {
            return;
        }
        found.normalOnB = length > SIMD_EPSILON ? offset / length : btVector3(1, 0, 0);
        found.pointsOnB[0] = body1.getWorldTransform().getOrigin() + found.normalOnB * radius1;
        found.distances[0] = distance;
        found.count = 1;
    }
};

template <class Algorithm> struct CreateAlgorithm : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
        return new (memory) Algorithm(info, body0, body1);
    }
};

} // namespace

int reachingAlgorithmSize() {
    return static_cast<int>(std::max(sizeof(BoxBoxAlgorithm), sizeof(SphereSphereAlgorithm)));
}

void useReachingContacts(btCollisionDispatcher& dispatcher, float warmStartReach) {
    warmStartDistance = warmStartReach;
    // The dispatcher keeps the pointers; these live as long as the program.
    static CreateAlgorithm<BoxBoxAlgorithm> boxes;
    static CreateAlgorithm<SphereSphereAlgorithm> spheres;
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &boxes);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &spheres);
}

} // namespace Platform
