#pragma once

namespace Platform {

class ComponentRegistry;

// The physics components content can set up: RigidBody, BoxCollider, SphereCollider.
void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace Platform
