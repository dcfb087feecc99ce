#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "progress/level_state.h"

namespace GameHelper::FileUtils {

// The progress record the save file holds, built fresh from the store for each write and read back
// whole. AllSaveVar holds exactly one element: the state of every level by level index.
class GameSaveArray {
public:
    using LevelStates = std::vector<Verkado::SavedData::LevelState>;

    GameSaveArray(std::int32_t chestsOpened, std::int32_t keysEarned, std::int64_t coinsEarned,
                  std::int32_t currentCarID, std::vector<std::int32_t> availableCars,
                  std::vector<std::int32_t> keysPickedUp, bool isGDPRShown, bool isGDPRAccepted,
                  std::int32_t playThroughs, LevelStates levelStates)
        : m_availableCars(std::move(availableCars)), m_keysPickedUp(std::move(keysPickedUp)),
          m_nKeyEarned(keysEarned), m_nCoinsEarned(coinsEarned), m_nCurrentCarID(currentCarID),
          m_nChestOpened(chestsOpened), m_sIsGDPRShown(isGDPRShown), m_sIsGDPRAccepted(isGDPRAccepted),
          m_nPlayThroughs(playThroughs), m_levelStates(std::move(levelStates)) {}

    // Element index of AllSaveVar: the level states for 0, nothing for any other index.
    const LevelStates* Get(int index) const { return index == 0 ? &m_levelStates : nullptr; }
    const LevelStates* operator[](int i) const { return Get(i); }

    const std::vector<std::int32_t>& GetAvailableCars() const { return m_availableCars; }
    const std::vector<std::int32_t>& GetKeysPickedUp() const { return m_keysPickedUp; }
    std::int32_t GetKeysEarned() const { return m_nKeyEarned; }
    std::int64_t GetCoinsEarned() const { return m_nCoinsEarned; }
    std::int32_t GetCurrentCarID() const { return m_nCurrentCarID; }
    std::int32_t GetChestsOpened() const { return m_nChestOpened; }
    bool GetIsGDPRShown() const { return m_sIsGDPRShown; }
    bool GetIsGDPRAccepted() const { return m_sIsGDPRAccepted; }
    std::int32_t GetPlayTroughs() const { return m_nPlayThroughs; }

    bool operator==(const GameSaveArray&) const = default;

private:
    std::vector<std::int32_t> m_availableCars;
    std::vector<std::int32_t> m_keysPickedUp;
    std::int32_t m_nKeyEarned;
    std::int64_t m_nCoinsEarned;
    std::int32_t m_nCurrentCarID;
    std::int32_t m_nChestOpened;
    bool m_sIsGDPRShown;
    bool m_sIsGDPRAccepted;
    std::int32_t m_nPlayThroughs;
    LevelStates m_levelStates;
};

} // namespace GameHelper::FileUtils
