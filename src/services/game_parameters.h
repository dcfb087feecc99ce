#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/number_range.h"
#include "platform/core/refs.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Backend {

class FirebaseRemoteConfig;

// The game's balance values: coins, the revive offer, garages and keys, reward and rating intervals.
// Authored with the game; the level end and the windows read them. The built-in values below are the
// shipped balance, and stand in for any authored value that the game cannot run with.
//
// While enabled the asset listens to the service hub's remote configuration: at every update it takes
// the level of the first rating prompt from the remote key "RateShowLvl", its one value that changes at
// run time.
class GameParameters : public Platform::DataAsset {
public:
    int m_nCoins = 25;
    float m_fShowReviveProc = 0.5f;
    float m_fReviveTime = 5.0f;
    int m_nNoOfGarages = 9;
    int m_nNoOfKeys = 3;
    int m_nFirstReward = 3;
    int m_nRewardInterval = 5;
    int m_nRateStartsAtLevel = 3;
    int m_firstRateInterval = 5;
    int m_secondRateInterval = 10;
    int m_claim3Interval = 4;
    std::vector<std::string> m_addLevelNameID;

    static constexpr const char* RateShowLevelKey = "RateShowLvl";
    // The garage count and the intervals the level end divides by, and the level of the first rating
    // prompt (level numbers start at 1), whether authored or remote.
    static constexpr Platform::NumberRange CountRange{1, 1'000'000};

    void OnRemoteConfigValuesChanged();

    // The city name of the current level's HUD: on the first play-through the localised text of the
    // level's location key (the level data's Location, given by the caller), on later ones one of
    // m_addLevelNameID as it stands, chosen by level and play-through.
    std::string GetLevelNameID(int nPlayThoughs, const std::string& location) const;

    // Replaces each authored value the game cannot run with by the built-in one, with an error naming
    // the file and the field, then listens to the hub's remote configuration.
    void onEnabled(const std::string& path) override;
    void onDisabled() override;

    static void describeFields(Platform::FieldList<GameParameters>& fields);

private:
    void ReplaceFaultyValues(const std::string& path);

    Platform::Ref<FirebaseRemoteConfig> m_remoteConfig;
    std::uint32_t m_subscription = 0;
};

} // namespace Backend
