#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/collider.h"

namespace Platform {

// An oriented box of `size` (full edge lengths in local units) around the collider's centre.
class BoxCollider : public Collider {
public:
    static void describeFields(FieldList<BoxCollider>& fields);

    ColliderShape shape() const override { return ColliderShape::Box; }

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

private:
    glm::vec3 size_{1.0f};
};

} // namespace Platform
