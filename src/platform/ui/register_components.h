#pragma once

namespace Platform {

class ComponentRegistry;

// The interface components content can set up: Graphic, Button.
void registerUiComponents(ComponentRegistry& registry);

} // namespace Platform
