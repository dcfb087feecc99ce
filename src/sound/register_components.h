#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// The sound components content can set up: SoundManager, the game's sound director.
void registerSoundComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
