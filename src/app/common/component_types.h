#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace App {

// Every component and data-asset type of the engine and the game, as content files name them.
void registerAllComponentTypes(Platform::ComponentRegistry& registry);

} // namespace App
