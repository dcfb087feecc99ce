/*
 * Stores the sphere's new radius, then calls shapeChanged to announce it.
 */
#include "platform/physics/sphere_collider.h"

namespace Platform {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

} // namespace Platform
