#pragma once

namespace Verkado {

// The scene's level controller runs the level (GameManager::LevelActive); false without a controller.
bool LevelIsActive();

} // namespace Verkado
