#include "app/common/headless_run.h"

#include <cmath>
#include <filesystem>

#include "app/common/game_runtime.h"
#include "app/common/input_script.h"
#include "app/common/level_outcome.h"
#include "app/common/log_tally.h"
#include "app/common/scratch_folder.h"
#include "platform/core/clock_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace App {
namespace {

constexpr double defaultSeconds = 60.0;

template <class T> nlohmann::ordered_json orNull(const std::optional<LevelOutcome>& outcome, T LevelOutcome::*field) {
    return outcome ? nlohmann::ordered_json((*outcome).*field) : nlohmann::ordered_json();
}

} // namespace

Platform::Result<nlohmann::ordered_json> describeBuildList(const std::string& contentFolder) {
    auto settings = Platform::loadProjectSettings(contentFolder);
    if (!settings) {
        return settings.error();
    }
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < settings.value().scenes.size(); ++i) {
        const auto& entry = settings.value().scenes[i];
        scenes.push_back({{"index", i}, {"name", entry.name}, {"path", entry.path}});
    }
    return nlohmann::ordered_json{{"scenes", scenes}};
}

Platform::Result<nlohmann::ordered_json> runHeadless(const SimOptions& options) {
    LogTally log;
    InputScript script;
    if (!options.inputPath.empty()) {
        auto loaded = loadInputScript(options.inputPath, {levelStartEvent});
        if (!loaded) {
            return loaded.error();
        }
        script = std::move(loaded.value());
    }

    ScratchFolder scratch;
    Platform::VirtualClock clock;
    RuntimeConfig config;
    config.clock = &clock;
    config.seed = options.seed;
    config.contentFolder = options.contentFolder;
    config.dataFolder =
        options.dataFolder.empty() ? scratch.path() : std::filesystem::path(options.dataFolder);
    config.deterministic = true;
    auto created = GameRuntime::create(config);
    if (!created) {
        return created.error();
    }
    GameRuntime& runtime = *created.value();
    Platform::Engine& engine = runtime.engine();
    const Platform::Screen& screen = engine.screen();
    ScriptedInput input(std::move(script), {screen.width * 0.5f, screen.height * 0.5f});
    input.on(levelStartEvent, [] {
        if (!startLevel()) {
            Platform::Log::warning(std::string(levelStartEvent) + ": the scene has no level to start");
        }
    });
    engine.setInputSource(&input);

    if (Platform::Status failed = runtime.loadScene(options.scene)) {
        engine.setInputSource(nullptr);
        return *failed;
    }

    // A level's end ends the run: from then on nothing the script does can change its result.
    const double seconds = options.seconds.value_or(defaultSeconds);
    long frames = 0;
    std::optional<LevelOutcome> outcome = readLevelOutcome();
    while ((options.frames ? frames < *options.frames : engine.time().time() + 1e-9 < seconds) &&
           !(outcome && outcome->ended())) {
        clock.advance(options.frameDelta);
        runtime.runFrame();
        ++frames;
        outcome = readLevelOutcome();
    }
    engine.setInputSource(nullptr);

    const Platform::Scene* scene = engine.scenes().activeScene();
    return nlohmann::ordered_json{
        {"scene", scene ? scene->name() : std::string()},
        {"seed", options.seed},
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

} // namespace App
