#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Verkado {

// The progress types content can set up: the car catalogue (CarFactory) and its categories
// (CarOptionCategory assets).
void registerProgressComponents(Platform::ComponentRegistry& registry);

} // namespace Verkado
