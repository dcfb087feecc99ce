#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/signal.h"
#include "progress/level_state.h"

namespace Verkado::SavedData {

// What the player keeps between plays: level states, owned and equipped car skins, keys, coins and
// play-throughs. One store per process, static, alive from the first use to the end of the process.
//
// This holds the store in memory; reading and writing the save file come with the save file itself.
// Until then Load starts from default progress, exactly as it does when no save file exists.
class GameProgress {
public:
    GameProgress() = delete;

    static constexpr int MaxKeys = 3;

    // The state of each level by level index; absent until loaded.
    static const std::optional<std::vector<LevelState>>& s_StarsReceived() { return s_starsReceived; }

    static inline std::optional<std::vector<std::int32_t>> s_availableCars;
    static inline std::optional<std::vector<std::int32_t>> s_keysInLevels;
    static inline std::int32_t s_keysEarned = 0;
    static inline std::int64_t s_coinsEarned = 0;
    static inline std::int32_t s_currentCarID = 0;
    static inline std::int32_t s_noOfPlayThroughs = 0;
    static inline std::int32_t s_noOfGaragesOpened = 0;
    static inline bool s_isGDPRShown = false;
    static inline bool s_isGDPRAccepted = false;
    // Raised after every coin change with (coins added, new total); the coin counters listen.
    static inline Platform::Signal<std::int64_t, std::int64_t> s_onCoinsIncrement;

    // Makes the store complete for a build of totalLevels levels: after it the first level is never
    // Locked and the owned-cars and keys lists exist. useCloud has no effect.
    static void Load(int totalLevels, bool useCloud);
    // Fresh progress for levelCount levels: only the first unlocked, car 0 owned, nothing held.
    // The equipped car is kept.
    static void Reset(int levelCount);

    // Whether that level's state is not Locked; false for an index outside the level list or before
    // anything was loaded.
    static bool LevelUnlocked(int level);
    static void SetCurrentCarID(int nID) { s_currentCarID = nID; }
    // Keys held grow by nKeys up to the cap; a level index other than -1 is noted as one whose key
    // was taken (again, when it was taken before).
    static void IncrementKeysEarned(int nKeys, int level);
    // Adds nCoins, which may be negative (the total has no lower bound), and tells the listeners.
    static void IncrementCoins(std::int64_t nCoins);

    static int ToStarCount(LevelState state) { return static_cast<int>(state) - 1; }
    static LevelState ToLevelState(int stars) { return static_cast<LevelState>(stars + 1); }

    // Back to the state of a fresh process, before anything was loaded. For tests and tools that run
    // several games in one process.
    static void Unload();

private:
    static inline std::optional<std::vector<LevelState>> s_starsReceived;
};

} // namespace Verkado::SavedData
