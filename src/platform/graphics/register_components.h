#pragma once

namespace Platform {

class ComponentRegistry;

// The graphics components content can set up: MeshRenderer, SpriteRenderer, Camera.
void registerGraphicsComponents(ComponentRegistry& registry);

} // namespace Platform
