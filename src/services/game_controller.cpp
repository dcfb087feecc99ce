#include "services/game_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Backend {

void GameController::onCreated() {
    Platform::Log::info("GAMECONTROLLER AWAKE");
    GameController* registered = s_instance.get();
    if (registered != nullptr && registered != this) {
        // A copy from a reloaded boot scene: the first hub stays.
        Platform::Engine::current().world().destroy(object());
        return;
    }
    s_instance.set(this);
    object().markSurviveSceneLoads();
    Platform::Engine::current().time().setQualityLevel(4);
}

void GameController::OnLevelStarted(int nLevel, bool bIsTutorial, bool /*bShowBanner*/) {
    m_nLevelNo = nLevel;
    m_bIsTutorial = bIsTutorial;
}

} // namespace Backend
