#pragma once

#include "platform/physics/bullet_headers.h"

namespace Platform {

// Bullet's shapes with a reach: their bounding box grows by it and the contact breaking threshold of
// any pair of them is twice it. So two shapes get contact points (reaching ones, while apart)
// from the moment they are within twice the reach, also as children of compounds, which only ask a
// child for contacts while its bounding box touches the other shape. Bounding boxes only cull pairs.
template <class Shape> class Reaching : public Shape {
public:
    template <class... Args>
    explicit Reaching(btScalar reach, Args&&... args) : Shape(std::forward<Args>(args)...), reach_(reach) {}

    void getAabb(const btTransform& transform, btVector3& min, btVector3& max) const override {
        Shape::getAabb(transform, min, max);
        const btVector3 grow(reach_, reach_, reach_);
        min -= grow;
        max += grow;
    }
    btScalar getContactBreakingThreshold(btScalar /*factor*/) const override { return 2 * reach_; }

private:
    btScalar reach_;
};

using ReachingBox = Reaching<btBoxShape>;
using ReachingSphere = Reaching<btSphereShape>;

// A compound's own box is made of its children's, which already reach.
class ReachingCompound : public btCompoundShape {
public:
    ReachingCompound(btScalar reach, int capacity) : btCompoundShape(false, capacity), reach_(reach) {}
    btScalar getContactBreakingThreshold(btScalar /*factor*/) const override { return 2 * reach_; }

private:
    btScalar reach_;
};

} // namespace Platform
