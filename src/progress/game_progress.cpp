/*
 * Holds the player's progress in static fields and mirrors it to a main file and a backup. Load
 * merges a saved record into memory and falls to Reset when no usable first level results. The
 * operations that write change memory first and then call Save, which sends the whole store, never
 * a part. Save lets keepPreviousRecord turn the old main file into the backup before the new one
 * replaces it. The optional level list doubles as the "loaded" mark: while it is absent, Save does
 * nothing.
 */
#include "progress/game_progress.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progress/game_save_file.h"
#include "progress/scene_loader.h"

namespace Verkado::SavedData {

namespace {
using GameHelper::FileUtils::GameSaveArray;
using GameHelper::FileUtils::GameSaveFile;

// The store lives in the running engine's data folder; without an engine (a test of the arithmetic
// alone) there is nowhere to keep it.
const Platform::DataFolder* dataFolder() {
    return Platform::Engine::exists() ? &Platform::Engine::current().dataFolder() : nullptr;
}

std::string pathOf(const Platform::DataFolder& folder, const char* name) {
    return (folder.root() / name).string();
}

// Keeps a file that does not read whole under a new name before anything replaces it; says which.
std::string keepAside(const Platform::DataFolder& folder, const char* name) {
    auto kept = GameSaveFile::KeepAside(folder, name);
    // Both outcomes begin with "; " because the callers append the text to a problem already
    // described.
    return kept ? "; kept as " + kept.value() : "; cannot keep it aside (" + kept.error().message + ")";
}

// The saved record: the main file's, else the backup's, else none. Neither file is a first start, said
// in two plain lines; anything else wrong is one error line that names each file, what is wrong with
// it, and what the store does instead.
std::optional<GameSaveArray> readSavedRecord(const Platform::DataFolder& folder) {
    const char* mainName = GameProgress::FileName;
    const char* backupName = GameProgress::BackupFileName;
    // What writes killed before their rename left behind: never a record, only clutter.
    const int leftovers =
        folder.removeLeftoverTemporaries(mainName) + folder.removeLeftoverTemporaries(backupName);
    if (leftovers > 0) {
        Platform::Log::debug("removed " + std::to_string(leftovers) +
                             " temporary files of interrupted writes of " + mainName);
    }
    const bool hasMain = folder.exists(mainName);
    const bool hasBackup = folder.exists(backupName);
    if (!hasMain && !hasBackup) {
        Platform::Log::info("Error : " + pathOf(folder, mainName) + ": no such file");
        Platform::Log::info(std::string("File has not been created yet (default values will used) : ") +
                            mainName);
        return std::nullopt;
    }
    // Holds for a missing main file; when the file exists but does not load, the text is replaced
    // below.
    std::string problem = pathOf(folder, mainName) + ": no such file";
    if (hasMain) {
        auto main = GameSaveFile::Load(folder, mainName);
        if (main) {
            return std::move(main).value();
        }
        // Moved aside before the backup is tried. Once the rename succeeds, the next Save finds no
        // main file to copy, so the good backup is not overwritten.
        problem = main.error().message + keepAside(folder, mainName);
    }
    if (hasBackup) {
        auto backup = GameSaveFile::Load(folder, backupName);
        if (backup) {
            // Reading from the backup writes nothing here; the main file is created again by the
            // next successful Save.
            Platform::Log::error("Error : " + problem + "; loaded the previous progress from " + backupName);
            return std::move(backup).value();
        }
        problem += "; " + backup.error().message + keepAside(folder, backupName);
    } else {
        problem += "; no " + std::string(backupName) + " either";
    }
    Platform::Log::error("Error : " + problem + "; starting from fresh progress");
    return std::nullopt;
}

// Before the main file is replaced, its record becomes the backup. A main file that does not verify
// never reaches the backup; it is kept aside instead, and while it cannot be, it is not replaced
// either. False when the write must not go on.
bool keepPreviousRecord(const Platform::DataFolder& folder) {
    const char* mainName = GameProgress::FileName;
    const char* backupName = GameProgress::BackupFileName;
    const Platform::Status copied = GameSaveFile::CreateLastSaveFileCopy(folder, mainName, backupName);
    // Success also covers a main file that does not exist: there is nothing to preserve and the
    // write may go on.
    if (copied.ok()) {
        return true;
    }
    // The copy failed although the main file loads, for instance because the backup could not be
    // written. The new record may still replace the main file, and the backup stays one or more
    // writes behind.
    if (GameSaveFile::Load(folder, mainName)) {
        Platform::Log::error("Error : " + copied.error().message + "; " + backupName +
                             " keeps its older record");
        return true;
    }
    // The main file does not load here. Renaming it keeps its bytes for inspection; if that fails,
    // returning false stops Save from overwriting them.
    auto kept = GameSaveFile::KeepAside(folder, mainName);
    if (!kept) {
        Platform::Log::error("Error : " + copied.error().message + "; cannot keep it aside (" +
                             kept.error().message + "), so it is not replaced and progress is not saved");
        return false;
    }
    Platform::Log::error("Error : " + copied.error().message + "; kept as " + kept.value());
    return true;
}

bool contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Appends each value of `from` that `into` does not hold yet, in from's order.
void appendMissing(std::vector<std::int32_t>& into, const std::vector<std::int32_t>& from) {
    // Values appended here are seen by the later checks, so {0, 2} with {2, 5, 5} gives {0, 2, 5}.
    // Duplicates that `into` already held stay.
    for (std::int32_t value : from) {
        if (!contains(into, value)) {
            into.push_back(value);
        }
    }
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
    // Reached for a value outside the listed states, which the unchecked cast in ToLevelState can
    // produce.
    return "Unknown";
}
} // namespace

void GameProgress::Load(int totalLevels, bool /*useCloud*/) {
    const Platform::DataFolder* folder = dataFolder();
    // Without an engine there is no folder and so no record; memory stays as it is and goes
    // straight to the first-level check at the end.
    if (auto record = folder != nullptr ? readSavedRecord(*folder) : std::nullopt) {
        // The array keeps a newer build's extra levels, Locked; levels added since the file was written
        // start Locked too.
        const GameSaveArray::LevelStates& saved = *record->Get(0);
        const auto buildLevels = static_cast<std::size_t>(std::max(totalLevels, 0));
        // With 10 build levels and 8 saved, 8 states are copied and 2 start Locked. With 8 build
        // levels and 10 saved, the list still has 10 entries, the last 2 Locked. A negative
        // totalLevels counts as 0.
        std::vector<LevelState> states(std::max(buildLevels, saved.size()), LevelState::Locked);
        std::copy_n(saved.begin(), std::min(buildLevels, saved.size()), states.begin());
        // One list wins as a whole; levels are not merged one by one. On equal sums the list in
        // memory stays, with its own length.
        if (!s_starsReceived || GetStarsNumber(states) > GetStarsNumber(s_starsReceived)) {
            s_starsReceived = std::move(states);
        }
        // A list already in memory may hold cars added before loading, so the saved ones are added
        // to it rather than put in its place.
        if (s_availableCars) {
            appendMissing(*s_availableCars, record->GetAvailableCars());
        } else {
            s_availableCars = record->GetAvailableCars();
        }
        if (s_keysInLevels) {
            appendMissing(*s_keysInLevels, record->GetKeysPickedUp());
        } else {
            s_keysInLevels = record->GetKeysPickedUp();
        }
        // Unlike the lists, these values are taken from the record whatever memory held.
        s_keysEarned = record->GetKeysEarned();
        s_coinsEarned = record->GetCoinsEarned();
        s_currentCarID = record->GetCurrentCarID();
        s_noOfGaragesOpened = record->GetChestsOpened();
        s_isGDPRShown = record->GetIsGDPRShown();
        s_isGDPRAccepted = record->GetIsGDPRAccepted();
        s_noOfPlayThroughs = record->GetPlayTroughs();
    }
    // The order matters: front may be called only on a list that exists and is not empty. A record
    // whose first level is Locked is not used in part: Reset also replaces its cars, keys and
    // coins.
    if (!s_starsReceived || s_starsReceived->empty() || s_starsReceived->front() == LevelState::Locked) {
        Reset(totalLevels);
    }
}

void GameProgress::Reset(int levelCount) {
    // A build always has its first level, even one whose scene count says otherwise.
    s_starsReceived.emplace(static_cast<std::size_t>(levelCount > 0 ? levelCount : 1), LevelState::Locked);
    s_starsReceived->front() = LevelState::ZeroStar;
    s_availableCars.emplace(std::vector<std::int32_t>{0});
    // Present but empty, which differs from absent: a later Load merges into it.
    s_keysInLevels.emplace();
    s_keysEarned = 0;
    s_coinsEarned = 0;
    s_noOfPlayThroughs = 0;
    s_noOfGaragesOpened = 0;
    s_isGDPRShown = false;
    s_isGDPRAccepted = false;
    // Goes through the usual backup step, so a valid main file from before the reset survives as
    // the backup until the next write.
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
    // A strict comparison, so a weaker replay never lowers the result. With 1 star held, star 3
    // stores the state of value 4; a later star 2 changes nothing.
    if (ToStarCount(state) < star) {
        state = ToLevelState(star);
        Platform::Log::info(std::string("Saved : ") + nameOf(state) + " for Level " + std::to_string(index));
    }
    const auto next = static_cast<std::size_t>(index) + 1;
    // The bound stops at the last level, and the Locked test keeps stars already earned on the
    // next level from being reset to ZeroStar.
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
        // For {ThreeStar, ZeroStar, Locked} the first Locked index is 2, which as a scene number
        // means the level at index 1.
        const auto locked = std::find(s_starsReceived->begin(), s_starsReceived->end(), LevelState::Locked);
        if (locked != s_starsReceived->end()) {
            return static_cast<int>(locked - s_starsReceived->begin());
        }
    }
    // Also the answer before anything was loaded, not just when no level is Locked.
    return SceneLoader::ExtraLevel;
}

int GameProgress::GetStarsNumber(const std::optional<std::vector<LevelState>>& states) {
    int sum = 0;
    if (states) {
        for (LevelState state : *states) {
            // A state's value is one more than its star count, so levels with 3 and 0 stars add up
            // to 4 + 1 = 5. Unlocking a level therefore counts as progress when Load compares two
            // lists.
            sum += static_cast<int>(state);
        }
    }
    return sum;
}

bool GameProgress::IsCarAvailable(int nID) {
    return s_availableCars && contains(*s_availableCars, nID);
}

void GameProgress::SetCarAvailable(int nID) {
    // Before loading, the list is created here but Save writes nothing yet. If Load then reads a
    // record, it keeps this car and adds the saved ones.
    if (!s_availableCars) {
        s_availableCars.emplace();
    }
    s_availableCars->push_back(nID);
    Save(false);
}

void GameProgress::SetCurrentCarID(int nID) {
    // Neither ownership nor existence of the id is checked here; the caller decides what may be
    // equipped.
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
    // Only the sum is capped: 2 held plus 2 gives 3, and 3 held with nKeys -3 gives 0. A count set
    // above the cap by SetKeysEarned drops to it here, so 5 plus 1 also gives 3.
    s_keysEarned = std::min(s_keysEarned + nKeys, MaxKeys);
    Save(false);
}

bool GameProgress::IsKeyAlreadyCollected() {
    return s_keysInLevels && contains(*s_keysInLevels, SceneLoader::CurrentLevelIndex());
}

void GameProgress::IncrementCoins(std::int64_t nCoins) {
    s_coinsEarned += nCoins;
    // Listeners run after the total has changed and before the write, so store changes they make
    // are part of the same record.
    s_onCoinsIncrement.emit(nCoins, s_coinsEarned);
    Save(false);
}

void GameProgress::OnReachedLastLevel() {
    ++s_noOfPlayThroughs;
    if (s_starsReceived && !s_starsReceived->empty()) {
        // The list keeps its length. s_keysInLevels is left alone, so IsKeyAlreadyCollected still
        // answers true for keys taken in an earlier play-through.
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
    // Reset to absent, not to empty, which makes Save idle and lets the next Load take the saved
    // values as they are. Listeners of s_onCoinsIncrement stay connected.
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
    // Writing now would replace the player's file with default values that were never loaded.
    if (!s_starsReceived) {
        return;
    }
    const Platform::DataFolder* folder = dataFolder();
    if (folder == nullptr) {
        Platform::Log::warning(std::string(FileName) + " not saved: no engine, so no data folder");
        return;
    }
    // Several neighbouring arguments are integers, so swapping garages, keys, coins or car would
    // still compile. Absent lists are stored as empty ones.
    const GameSaveArray record(s_noOfGaragesOpened, s_keysEarned, s_coinsEarned, s_currentCarID,
                               s_availableCars.value_or(std::vector<std::int32_t>{}),
                               s_keysInLevels.value_or(std::vector<std::int32_t>{}), s_isGDPRShown,
                               s_isGDPRAccepted, s_noOfPlayThroughs, *s_starsReceived);
    // Must come before the write below, while the main file still holds the previous record. If
    // the process stops between the two steps, both files hold that record.
    if (!keepPreviousRecord(*folder)) {
        return;
    }
    // A failure is logged and memory keeps the change; since each write carries the whole store,
    // the next successful one catches up.
    if (Platform::Status saved = GameSaveFile::Save(*folder, FileName, record); !saved.ok()) {
        Platform::Log::error("Error : progress not saved: " + saved.error().message);
    }
}

} // namespace Verkado::SavedData
