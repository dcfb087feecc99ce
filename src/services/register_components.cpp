#include "services/register_components.h"

#include "platform/content/field_registry.h"
#include "services/firebase_remote_config.h"
#include "services/game_controller.h"
#include "services/game_parameters.h"

namespace Backend {

void GameController::describeFields(Platform::FieldList<GameController>& fields) {
    fields.field("m_remoteConfig", &GameController::m_remoteConfig);
}

void GameParameters::describeFields(Platform::FieldList<GameParameters>& fields) {
    fields.field("m_nCoins", &GameParameters::m_nCoins)
        .field("m_fShowReviveProc", &GameParameters::m_fShowReviveProc)
        .field("m_fReviveTime", &GameParameters::m_fReviveTime)
        .field("m_nNoOfGarages", &GameParameters::m_nNoOfGarages)
        .field("m_nNoOfKeys", &GameParameters::m_nNoOfKeys)
        .field("m_nFirstReward", &GameParameters::m_nFirstReward)
        .field("m_nRewardInterval", &GameParameters::m_nRewardInterval)
        .field("m_nRateStartsAtLevel", &GameParameters::m_nRateStartsAtLevel)
        .field("m_firstRateInterval", &GameParameters::m_firstRateInterval)
        .field("m_secondRateInterval", &GameParameters::m_secondRateInterval)
        .field("m_claim3Interval", &GameParameters::m_claim3Interval)
        .field("m_addLevelNameID", &GameParameters::m_addLevelNameID);
}

void registerServiceComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<GameController>("GameController");
    registry.addComponent<FirebaseRemoteConfig>("FirebaseRemoteConfig");
    registry.addAsset<GameParameters>("GameParameters");
}

} // namespace Backend
