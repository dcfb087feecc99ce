#pragma once

#include "platform/physics/collider.h"

namespace Platform {

// A sphere of `radius` local units around the collider's centre; under a non-uniform scale it takes
// the largest scale axis.
class SphereCollider : public Collider {
public:
    static void describeFields(FieldList<SphereCollider>& fields);

    ColliderShape shape() const override { return ColliderShape::Sphere; }

    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    float radius_ = 0.5f;
};

} // namespace Platform
