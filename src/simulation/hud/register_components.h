#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// The level's HUD and effects: InGameUIManager, EffectsManager.
void registerHudComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
