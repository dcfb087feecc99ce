#pragma once

namespace Platform {

class ComponentRegistry;

// The graphics components content can set up: MeshRenderer, SpriteRenderer, Camera,
// DirectionalLight, SplineRibbon.
void registerGraphicsComponents(ComponentRegistry& registry);

} // namespace Platform
