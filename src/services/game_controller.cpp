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
    if (!m_remoteConfig) {
        FirebaseRemoteConfig* own = object().getComponent<FirebaseRemoteConfig>();
        m_remoteConfig = own != nullptr ? own : object().addComponent<FirebaseRemoteConfig>();
    }
}

void GameController::onFirstFrame() {
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        remote->Fetch();
    }
}

void GameController::onFrame() {
    FetchRemoteConfigWhenDue();
}

void GameController::FetchRemoteConfigWhenDue() {
    const double now = Platform::Engine::current().time().realtimeSinceStartup();
    if (now - m_fetchTimestamp <= FETCH_DELAY) {
        return;
    }
    m_fetchTimestamp = now;
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        remote->Fetch();
        Platform::Log::info("FETCH REMOTE CONFIG!!");
    }
}

void GameController::OnLevelStarted(int nLevel, bool bIsTutorial, bool /*bShowBanner*/) {
    m_nLevelNo = nLevel;
    m_bIsTutorial = bIsTutorial;
}

} // namespace Backend
