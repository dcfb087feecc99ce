/*
 * Looks the controller up on every call, so callers hold no pointer to it.
 */
#include "simulation/lanes/level_activity.h"

#include "simulation/game_manager.h"

namespace Verkado {

bool LevelIsActive() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->LevelActive();
}

} // namespace Verkado
