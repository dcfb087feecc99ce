#include "app/common/run_report.h"

#include <cmath>
#include <optional>

#include "app/common/level_outcome.h"
#include "app/common/log_tally.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace App {
namespace {

template <class T>
nlohmann::ordered_json orNull(const std::optional<LevelOutcome>& outcome, T LevelOutcome::*field) {
    return outcome ? nlohmann::ordered_json((*outcome).*field) : nlohmann::ordered_json();
}

} // namespace

nlohmann::ordered_json describeRun(Platform::Engine& engine, std::uint32_t seed, long frames,
                                   const LogTally& log) {
    const std::optional<LevelOutcome> outcome = readLevelOutcome();
    const Platform::Scene* scene = engine.scenes().activeScene();
    return nlohmann::ordered_json{
        {"scene", scene ? scene->name() : std::string()},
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
    };
}

std::string formatReport(const nlohmann::ordered_json& report) {
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace App
