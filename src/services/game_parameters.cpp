/*
 * Keeps the balance values usable: authored numbers outside the allowed range are replaced when
 * the asset is enabled, and one of them then follows the remote configuration. The repair comes
 * first and needs no engine, whereas the subscription needs a running engine and a hub. The
 * subscription lasts until onDisabled, which must hand it back to the same remote object.
 * GetLevelNameID stands apart from this and picks the city name from the level and the
 * play-through.
 */
#include "services/game_parameters.h"

#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progress/scene_loader.h"
#include "services/firebase_remote_config.h"
#include "services/game_controller.h"

namespace Backend {
namespace {

// Pairs a field's name, used in the log, with a pointer to the member, so that one loop can check
// and repair all the listed fields. A new count that needs the range check only has to be added to
// the table.
struct CountField {
    const char* name;
    int GameParameters::*member;
};

// A garage choice among none, or an interval of 0, would fail the level end.
constexpr CountField countFields[] = {
    {"m_nNoOfGarages", &GameParameters::m_nNoOfGarages},
    {"m_nRewardInterval", &GameParameters::m_nRewardInterval},
    {"m_nRateStartsAtLevel", &GameParameters::m_nRateStartsAtLevel},
    {"m_secondRateInterval", &GameParameters::m_secondRateInterval},
    {"m_claim3Interval", &GameParameters::m_claim3Interval},
};

} // namespace

void GameParameters::onEnabled(const std::string& path) {
    ReplaceFaultyValues(path);
    // Without an engine the asset is still repaired, but there is no hub to listen to.
    if (!Platform::Engine::exists()) {
        return;
    }
    GameController* hub = GameController::GetInstance();
    FirebaseRemoteConfig* remote = hub != nullptr ? hub->m_remoteConfig.get() : nullptr;
    if (remote != nullptr) {
        // Remembered so that onDisabled unsubscribes from the object subscribed to here, even if
        // the hub's own reference has changed since.
        m_remoteConfig = remote;
        m_subscription = remote->OnRemoteConfigUpdated.subscribe([this] { OnRemoteConfigValuesChanged(); });
    }
}

void GameParameters::onDisabled() {
    // If the remote configuration has already been destroyed, its signal went with it and there is
    // nothing to unsubscribe. Otherwise this step is needed because the handler captures this.
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        remote->OnRemoteConfigUpdated.unsubscribe(m_subscription);
    }
    m_remoteConfig = {};
}

void GameParameters::ReplaceFaultyValues(const std::string& path) {
    // A default-constructed object carries the header's initial values, so the fallbacks are not
    // written down twice. An authored m_nRewardInterval of 0, for example, is outside the range
    // and becomes 5.
    const GameParameters builtIn;
    for (const CountField& field : countFields) {
        int& value = this->*field.member;
        if (!CountRange.holds(value)) {
            const int fallback = builtIn.*field.member;
            Platform::Log::error(path + ": GameParameters." + field.name + ": " +
                                 CountRange.refusal(value).message + "; the built-in " +
                                 std::to_string(fallback) + " stands");
            value = fallback;
        }
    }
    // Only reported, not replaced, because the built-in list is empty too; GetLevelNameID checks
    // for this case itself.
    if (m_addLevelNameID.empty()) {
        Platform::Log::error(path + ": GameParameters.m_addLevelNameID holds no city name; replayed levels "
                                    "show their location instead");
    }
}

// The value in force and the range used for authored values go along with the key, so a remote
// number is held to the same limits as an authored one.
void GameParameters::OnRemoteConfigValuesChanged() {
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        m_nRateStartsAtLevel =
            GetRemoteConfigValueIn(*remote, RateShowLevelKey, m_nRateStartsAtLevel, CountRange);
    }
}

std::string GameParameters::GetLevelNameID(int nPlayThoughs, const std::string& location) const {
    // Without city names (reported when the asset was enabled) a replayed level shows its location.
    if (nPlayThoughs > 0 && !m_addLevelNameID.empty()) {
        const long long count = static_cast<long long>(m_addLevelNameID.size());
        // Counts on through the play-throughs, so that a level can get another name each time.
        // With 5 names and 12 scenes, level index 3 on play-through 2 gives 3 + 1 * 12 = 15, and
        // 15 % 5 picks the first name; on play-through 1 it is 3, the fourth name. The wide type
        // keeps the product from overflowing an int.
        const long long turn = static_cast<long long>(Verkado::SceneLoader::CurrentLevelIndex()) +
                               static_cast<long long>(nPlayThoughs - 1) * Verkado::SceneLoader::TotalScenes();
        // A scene outside the build list has level index -1: keep the index within the list.
        return m_addLevelNameID[static_cast<std::size_t>(((turn % count) + count) % count)];
    }
    return LocalizationManager::GetMessage(location);
}

} // namespace Backend
