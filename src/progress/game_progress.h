#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/signal.h"
#include "progress/level_state.h"

namespace Verkado::SavedData {

// What the player keeps between plays: level states, owned and equipped car skins, keys, coins,
// garage options opened, play-throughs and the answer to the privacy window. One store per process,
// static, alive from the first use to the end of the process.
//
// Every operation that changes something the player keeps writes the whole store at once to
// "3dVerkado.ank" in the current engine's data folder, after copying the previous file, when it reads
// back as a valid record, to "Backup_3dVerkado.ank" beside it. Load reads the main file, falls back to
// the backup when the main file is missing or broken, and only then starts fresh progress. A file that
// does not read is kept aside under its name + ".broken" before anything replaces it. Nothing throws:
// failures are logged with the file's path, and the store in memory goes on either way.
class GameProgress {
public:
    GameProgress() = delete;

    static constexpr int MaxKeys = 3;
    static constexpr const char* FileName = "3dVerkado.ank";
    static constexpr const char* BackupFileName = "Backup_3dVerkado.ank";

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

    // Merges the saved progress into the store for a build of totalLevels levels: level states only
    // when the saved ones hold more stars, owned cars and key levels as the union, the rest as saved.
    // After it the store is complete: the first level is never Locked, the lists exist, and the file
    // exists. useCloud has no effect.
    static void Load(int totalLevels, bool useCloud);
    // Fresh progress for levelCount levels, written at once: only the first level unlocked, car 0
    // owned, nothing held. The equipped car is kept.
    static void Reset(int levelCount);

    // Raises the level's stars to `star` when that is more than it has, unlocks the next level when
    // `star` > 0, and writes the file whether or not anything changed. usingCloud has no effect.
    static void SetStar(int index, int star, bool usingCloud);
    // Whether that level's state is not Locked; false for an index outside the level list or before
    // anything was loaded.
    static bool LevelUnlocked(int level);
    // The scene to start in: the index of the first Locked level (level i is scene i + 1, so this is
    // the scene of the last unlocked level), or the first level's scene when every level is unlocked.
    static int GetLastLevelUnlocked();

    static int ToStarCount(LevelState state) { return static_cast<int>(state) - 1; }
    static LevelState ToLevelState(int stars) { return static_cast<LevelState>(stars + 1); }
    // The sum of the states' numeric values; 0 for a missing array.
    static int GetStarsNumber(const std::optional<std::vector<LevelState>>& states);

    static bool IsCarAvailable(int nID);
    // Appends the skin to the owned ones (a second time, when it is owned already) and writes the file.
    static void SetCarAvailable(int nID);
    static void SetCurrentCarID(int nID);

    static int GetKeysEarned() { return s_keysEarned; }
    // Sets the keys held, unbounded, and writes the file.
    static void SetKeysEarned(int nKeys);
    // Keys held grow by nKeys up to MaxKeys (no lower bound: spending may go below zero); a level index
    // other than -1 is noted as one whose key was taken (again, when it was taken before). Writes the file.
    static void IncrementKeysEarned(int nKeys, int level);
    // Whether the key of the level being played was taken.
    static bool IsKeyAlreadyCollected();

    // Adds nCoins, which may be negative (the total has no lower bound), tells the listeners, and
    // writes the file.
    static void IncrementCoins(std::int64_t nCoins);
    static std::int64_t GetCoinsAvailable() { return s_coinsEarned; }

    // The player goes on from the last level: one play-through more, and the levels start again from
    // the first, as in a fresh progression. Coins, cars, keys and the rest stay. Writes the file.
    static void OnReachedLastLevel();
    // Counts one more garage option opened and gives the new count. Does not write the file: the
    // count goes with the next write (the garage flow writes for the key it spends).
    static int OnChestOpened();

    // The privacy window was answered, and accepted. Each writes the file.
    static void SetIsGDPRShown();
    static void SetIsGDPRAccepted();

    // Back to the state of a fresh process, before anything was loaded; the files stay. For tests and
    // tools that run several games, or restarts, in one process.
    static void Unload();

private:
    // Writes the whole store; does nothing before anything was loaded. useCloud has no effect.
    static void Save(bool useCloud);

    static inline std::optional<std::vector<LevelState>> s_starsReceived;
};

} // namespace Verkado::SavedData
