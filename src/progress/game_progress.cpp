#include "progress/game_progress.h"

#include <algorithm>

namespace Verkado::SavedData {

void GameProgress::Load(int totalLevels, bool /*useCloud*/) {
    if (!s_starsReceived || s_starsReceived->empty() || s_starsReceived->front() == LevelState::Locked) {
        Reset(totalLevels);
    }
}

void GameProgress::Reset(int levelCount) {
    // A build always has its first level, even one whose scene count says otherwise.
    s_starsReceived.emplace(static_cast<std::size_t>(levelCount > 0 ? levelCount : 1), LevelState::Locked);
    s_starsReceived->front() = LevelState::ZeroStar;
    s_availableCars.emplace(std::vector<std::int32_t>{0});
    s_keysInLevels.emplace();
    s_keysEarned = 0;
    s_coinsEarned = 0;
    s_noOfPlayThroughs = 0;
    s_noOfGaragesOpened = 0;
    s_isGDPRShown = false;
    s_isGDPRAccepted = false;
}

void GameProgress::IncrementKeysEarned(int nKeys, int level) {
    if (level != -1) {
        if (!s_keysInLevels) {
            s_keysInLevels.emplace();
        }
        s_keysInLevels->push_back(level);
    }
    // No lower bound: spending keys may go below zero, and displays bound what they show.
    s_keysEarned = std::min(s_keysEarned + nKeys, MaxKeys);
}

bool GameProgress::LevelUnlocked(int level) {
    if (!s_starsReceived || level < 0 || static_cast<std::size_t>(level) >= s_starsReceived->size()) {
        return false;
    }
    return (*s_starsReceived)[static_cast<std::size_t>(level)] != LevelState::Locked;
}

void GameProgress::Unload() {
    s_starsReceived.reset();
    s_availableCars.reset();
    s_keysInLevels.reset();
    s_keysEarned = 0;
    s_coinsEarned = 0;
    s_currentCarID = 0;
    s_noOfPlayThroughs = 0;
    s_noOfGaragesOpened = 0;
    s_isGDPRShown = false;
    s_isGDPRAccepted = false;
}

void GameProgress::IncrementCoins(std::int64_t nCoins) {
    s_coinsEarned += nCoins;
    s_onCoinsIncrement.emit(nCoins, s_coinsEarned);
}

} // namespace Verkado::SavedData
