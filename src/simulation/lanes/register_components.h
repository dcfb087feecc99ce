#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// The road's component types as scene files name them: lanes and lane groups, curve triggers,
// crosswalks and traffic lights.
void registerLaneComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
