#pragma once

namespace Platform {

class ComponentRegistry;

// The animation module's component and data-asset types, as scene and asset files name them.
void registerAnimationComponents(ComponentRegistry& registry);

} // namespace Platform
