#include "progress/game_progress.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "progress/scene_loader.h"

namespace Verkado::SavedData {

namespace {
bool contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

const char* nameOf(LevelState state) {
    switch (state) {
    case LevelState::Locked:
        return "Locked";
    case LevelState::ZeroStar:
        return "ZeroStar";
    case LevelState::OneStar:
        return "OneStar";
    case LevelState::TwoStar:
        return "TwoStar";
    case LevelState::ThreeStar:
        return "ThreeStar";
    case LevelState::FourStar:
        return "FourStar";
    case LevelState::FiveStar:
        return "FiveStar";
    case LevelState::SixStar:
        return "SixStar";
    }
    return "Unknown";
}
} // namespace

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
    Save(false);
}

void GameProgress::SetStar(int index, int star, bool usingCloud) {
    if (!s_starsReceived) {
        return; // nothing loaded, nothing to write
    }
    std::vector<LevelState>& states = *s_starsReceived;
    if (index < 0 || static_cast<std::size_t>(index) >= states.size()) {
        Platform::Log::error("SetStar: level " + std::to_string(index) + " is not one of the " +
                             std::to_string(states.size()) + " levels; nothing changed");
        return;
    }
    LevelState& state = states[static_cast<std::size_t>(index)];
    if (ToStarCount(state) < star) {
        state = ToLevelState(star);
        Platform::Log::info(std::string("Saved : ") + nameOf(state) + " for Level " + std::to_string(index));
    }
    const auto next = static_cast<std::size_t>(index) + 1;
    if (star > 0 && next < states.size() && states[next] == LevelState::Locked) {
        states[next] = LevelState::ZeroStar;
    }
    Save(usingCloud);
}

bool GameProgress::LevelUnlocked(int level) {
    if (!s_starsReceived || level < 0 || static_cast<std::size_t>(level) >= s_starsReceived->size()) {
        return false;
    }
    return (*s_starsReceived)[static_cast<std::size_t>(level)] != LevelState::Locked;
}

int GameProgress::GetLastLevelUnlocked() {
    if (s_starsReceived) {
        const auto locked = std::find(s_starsReceived->begin(), s_starsReceived->end(), LevelState::Locked);
        if (locked != s_starsReceived->end()) {
            return static_cast<int>(locked - s_starsReceived->begin());
        }
    }
    return SceneLoader::ExtraLevel;
}

int GameProgress::GetStarsNumber(const std::optional<std::vector<LevelState>>& states) {
    int sum = 0;
    if (states) {
        for (LevelState state : *states) {
            sum += static_cast<int>(state);
        }
    }
    return sum;
}

bool GameProgress::IsCarAvailable(int nID) {
    return s_availableCars && contains(*s_availableCars, nID);
}

void GameProgress::SetCarAvailable(int nID) {
    if (!s_availableCars) {
        s_availableCars.emplace();
    }
    s_availableCars->push_back(nID);
    Save(false);
}

void GameProgress::SetCurrentCarID(int nID) {
    s_currentCarID = nID;
    Save(false);
}

void GameProgress::SetKeysEarned(int nKeys) {
    s_keysEarned = nKeys;
    Save(false);
}

void GameProgress::IncrementKeysEarned(int nKeys, int level) {
    if (level != -1) {
        if (!s_keysInLevels) {
            s_keysInLevels.emplace();
        }
        s_keysInLevels->push_back(level);
    }
    s_keysEarned = std::min(s_keysEarned + nKeys, MaxKeys);
    Save(false);
}

bool GameProgress::IsKeyAlreadyCollected() {
    return s_keysInLevels && contains(*s_keysInLevels, SceneLoader::CurrentLevelIndex());
}

void GameProgress::IncrementCoins(std::int64_t nCoins) {
    s_coinsEarned += nCoins;
    s_onCoinsIncrement.emit(nCoins, s_coinsEarned);
    Save(false);
}

void GameProgress::OnReachedLastLevel() {
    ++s_noOfPlayThroughs;
    if (s_starsReceived && !s_starsReceived->empty()) {
        std::fill(s_starsReceived->begin(), s_starsReceived->end(), LevelState::Locked);
        s_starsReceived->front() = LevelState::ZeroStar;
    }
    Save(false);
}

int GameProgress::OnChestOpened() {
    return ++s_noOfGaragesOpened;
}

void GameProgress::SetIsGDPRShown() {
    s_isGDPRShown = true;
    Save(false);
}

void GameProgress::SetIsGDPRAccepted() {
    s_isGDPRAccepted = true;
    Save(false);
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

void GameProgress::Save(bool /*useCloud*/) {
    // The save file lands in the next commit; until then the store lives in memory only.
}

} // namespace Verkado::SavedData
