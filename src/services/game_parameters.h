#pragma once

#include <string>
#include <vector>

#include "platform/content/data_asset.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Backend {

// The game's balance values: coins, the revive offer, garages and keys, reward and rating intervals.
// Authored with the game; the level end and the windows read them.
class GameParameters : public Platform::DataAsset {
public:
    int m_nCoins = 0;
    float m_fShowReviveProc = 0.0f;
    float m_fReviveTime = 0.0f;
    int m_nNoOfGarages = 0;
    int m_nNoOfKeys = 0;
    int m_nFirstReward = 0;
    int m_nRewardInterval = 1;
    int m_nRateStartsAtLevel = 0;
    int m_firstRateInterval = 0;
    int m_secondRateInterval = 1;
    int m_claim3Interval = 1;
    std::vector<std::string> m_addLevelNameID;

    // The city name of the current level's HUD: on the first play-through the localised text of the
    // level's location key (the level data's Location, given by the caller), on later ones one of
    // m_addLevelNameID as it stands, chosen by level and play-through.
    std::string GetLevelNameID(int nPlayThoughs, const std::string& location) const;

    static void describeFields(Platform::FieldList<GameParameters>& fields);
};

} // namespace Backend
