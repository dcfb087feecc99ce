/*
 * Fills all four references by one lookup each at construction.
 */
#include "foundation/quick_reference.h"

#include "platform/core/scene_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace GameHelper {

// A component added to the object afterwards is not picked up, so construct this once the object
// has its parts.
QuickReference::QuickReference(const Platform::SceneObject& o)
    : rigidBody(o.getComponent<Platform::RigidBody>()),
      meshRenderer(o.getComponent<Platform::MeshRenderer>()),
      boxCollider(o.getComponent<Platform::BoxCollider>()),
      circleCollider(o.getComponent<Platform::SphereCollider>()) {}

} // namespace GameHelper
