#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace Platform {

class Collider;
class SceneObject;

// One point of a solid contact. The normal has unit length and points from the other collider towards
// the collider being told, so pushing along it separates the two.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What a component learns when one of its object's colliders starts touching another solid collider.
// The pointers stay valid for the duration of the call. Boxes meeting face to face give the corners
// of where they touch; a body that cannot turn (rigid_body.h) gives one point.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    SceneObject* object = nullptr; // the other collider's object
    std::vector<ContactPoint> contacts;
};

} // namespace Platform
