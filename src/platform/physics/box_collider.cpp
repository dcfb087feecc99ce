/*
 * Stores the new size, then calls shapeChanged(), even when the size is the same.
 */
#include "platform/physics/box_collider.h"

namespace Platform {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

} // namespace Platform
