#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// Every component and data-asset type of the traffic simulation, as content files name them: the
// level controller, level data and spawn tables, the HUD and effects, lanes, lights and cars.
void registerSimulationComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
