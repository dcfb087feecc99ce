#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// Pedestrian paths and the extra vehicles, with their authored fields.
void registerRoadUserComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
