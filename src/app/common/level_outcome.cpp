#include "app/common/level_outcome.h"

#include "platform/core/scene_object.h"
#include "simulation/game_manager.h"
#include "simulation/goal_screen.h"

namespace App {
std::optional<LevelOutcome> readLevelOutcome() {
    const Verkado::GameManager* level = Verkado::GameManager::Instance();
    if (level == nullptr) {
        return std::nullopt;
    }
    LevelOutcome outcome;
    outcome.result = Verkado::GameManager::ResultName(level->Result());
    outcome.score = level->CurrentScore();
    outcome.needed = level->NeededCars();
    outcome.crashes = level->GetAccidentCount();
    outcome.carsSpawned = level->CarsSpawned();
    return outcome;
}

bool startLevel() {
    Verkado::GameManager* level = Verkado::GameManager::Instance();
    if (level == nullptr) {
        return false;
    }
    // Once the goal screen's tap started it, a scripted start changes nothing: the level starts once.
    if (level->HasStarted()) {
        return true;
    }
    // The goal screen's own start also brings the HUD back and takes the screen away.
    if (Verkado::GoalScreen* goal = Verkado::GoalScreen::Instance();
        goal != nullptr && goal->isActiveAndEnabled()) {
        goal->StartGame();
    } else {
        level->GameStarted();
    }
    return true;
}

} // namespace App
