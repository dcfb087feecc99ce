/*
 * Gathers the state of a run into one JSON object and prints it as a line. The level outcome, the
 * active scene, the engine's counters, the log tally and the progress store each supply some of
 * the fields. A source that has nothing to tell yields null under its usual key, so the top-level
 * keys are the same for every run.
 */
#include "app/common/run_report.h"

#include <cmath>
#include <optional>

#include "app/common/level_outcome.h"
#include "app/common/log_tally.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"

namespace App {
namespace {

// Takes a pointer to member so that one function serves each outcome field whatever its type; a
// default-constructed JSON value is null.
template <class T>
nlohmann::ordered_json orNull(const std::optional<LevelOutcome>& outcome, T LevelOutcome::*field) {
    return outcome ? nlohmann::ordered_json((*outcome).*field) : nlohmann::ordered_json();
}

// The level index of the scene, null for one outside the build list (-1 is the boot scene's).
nlohmann::ordered_json levelIndexOf(const Platform::Scene* scene) {
    // The index is tested before the conversion, so a negative build index never reaches
    // FromSceneToLevel.
    if (scene == nullptr || scene->buildIndex() < 0) {
        return nullptr;
    }
    return Verkado::SceneLoader::FromSceneToLevel(scene->buildIndex());
}

// What the progress store holds now; null when this run never read it.
nlohmann::ordered_json describeProgress() {
    using Verkado::SavedData::GameProgress;
    // This test has to stay ahead of the reads below, which are made only once the stars are
    // there.
    if (!GameProgress::s_StarsReceived()) {
        return nullptr;
    }
    return nlohmann::ordered_json{
        {"last_unlocked", Verkado::SceneLoader::FromSceneToLevel(GameProgress::GetLastLevelUnlocked())},
        {"coins", GameProgress::s_coinsEarned},
        {"keys", GameProgress::s_keysEarned},
        {"play_throughs", GameProgress::s_noOfPlayThroughs},
    };
}

} // namespace

nlohmann::ordered_json describeRun(Platform::Engine& engine, std::uint32_t seed, long frames,
                                   const LogTally& log) {
    // Read once, so that the fields taken from it below describe the same moment.
    const std::optional<LevelOutcome> outcome = readLevelOutcome();
    const Platform::Scene* scene = engine.scenes().activeScene();
    // The ordered type keeps the keys as listed here. Game time is rounded to six decimals to drop
    // floating-point noise: 0.30000000000000004 becomes 0.3.
    return nlohmann::ordered_json{
        {"scene", scene ? scene->name() : std::string()},
        {"level_index", levelIndexOf(scene)},
        {"seed", seed},
        {"result", orNull(outcome, &LevelOutcome::result)},
        {"score", orNull(outcome, &LevelOutcome::score)},
        {"needed", orNull(outcome, &LevelOutcome::needed)},
        {"crashes", orNull(outcome, &LevelOutcome::crashes)},
        {"game_seconds", std::round(engine.time().time() * 1e6) / 1e6},
        {"frames", frames},
        {"cars_spawned", orNull(outcome, &LevelOutcome::carsSpawned)},
        {"physics_steps", engine.time().physicsStepCount()},
        {"objects", engine.world().objectCount()},
        {"warnings", log.warnings()},
        {"errors", log.errors()},
        {"progress", describeProgress()},
    };
}

std::string formatReport(const nlohmann::ordered_json& report) {
    // The -1 keeps the dump on one line, and false leaves valid non-ASCII text as it is instead of
    // writing escapes.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace App
