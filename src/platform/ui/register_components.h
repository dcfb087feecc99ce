#pragma once

namespace Platform {

class ComponentRegistry;

// The interface components content can set up: RectTransform, Canvas, Graphic, Image, Text,
// WorldText, Button, InputGroup, GridLayout.
void registerUiComponents(ComponentRegistry& registry);

} // namespace Platform
