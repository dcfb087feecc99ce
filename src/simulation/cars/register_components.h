#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// The car components content can set up: Cars.
void registerCarComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
