// Simulation speed: the busiest shipped level played headless, as a player would play it, for 120 s of
// game time. It plays the level's winning input script and, each time the level ends, starts the level
// again, so that the figure covers spawning, queues, lights, scoring and the pool throughout. Prints
// the wall time per physics step and the game seconds simulated per wall second (the headline figure).
// Usage: simulation_bench [scene] (default Level4: the most lanes, lights and cars).
#include <chrono>
#include <cstdio>
#include <string>

#include "app/common/game_runtime.h"
#include "app/common/headless_run.h"
#include "app/common/input_script.h"
#include "app/common/level_outcome.h"
#include "app/common/scratch_folder.h"
#include "platform/core/clock_source.h"
#include "platform/core/log.h"

namespace {

constexpr double gameSeconds = 120.0;
constexpr double frameDelta = 1.0 / 60.0;

// Log lines are not simulation: they are dropped, and errors counted so that a broken run shows.
class QuietLog : public Platform::LogSink {
public:
    QuietLog() : previous_(Platform::Log::setSink(this)) {}
    ~QuietLog() override { Platform::Log::setSink(previous_); }
    void write(Platform::LogLevel level, std::string_view line) override {
        if (level == Platform::LogLevel::Error) {
            if (errors++ == 0) {
                std::fprintf(stderr, "first error: %.*s\n", static_cast<int>(line.size()), line.data());
            }
        }
    }
    int errors = 0;

private:
    Platform::LogSink* previous_;
};

// The script's events moved to start at `offset` seconds of game time.
App::InputScript shifted(const App::InputScript& script, double offset) {
    App::InputScript moved = script;
    for (App::InputEvent& event : moved.events) {
        event.time += offset;
    }
    return moved;
}

} // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "Level4";
    const std::string scriptPath = std::string(VERKADO_CONTENT_DIR) + "/levels/" + scene + "/win.txt";
    auto script = App::loadInputScript(scriptPath, {App::levelStartEvent});
    if (!script) {
        std::fprintf(stderr, "simulation_bench: %s\n", script.error().message.c_str());
        return 1;
    }

    QuietLog log;
    App::ScratchFolder scratch;
    Platform::VirtualClock clock;
    App::RuntimeConfig config;
    config.clock = &clock;
    config.contentFolder = VERKADO_CONTENT_DIR;
    config.dataFolder = scratch.path();
    config.deterministic = true;
    auto created = App::GameRuntime::create(config);
    if (!created) {
        std::fprintf(stderr, "simulation_bench: %s\n", created.error().message.c_str());
        return 1;
    }
    App::GameRuntime& runtime = *created.value();
    Platform::Engine& engine = runtime.engine();

    int plays = 0;
    long carsSpawned = 0;
    double wallSeconds = 0.0;
    while (engine.time().time() < gameSeconds) {
        if (Platform::Status failed = runtime.loadScene(scene)) {
            std::fprintf(stderr, "simulation_bench: %s\n", failed->message.c_str());
            return 1;
        }
        ++plays;
        App::ScriptedInput input(shifted(script.value(), engine.time().time()), {0.0f, 0.0f});
        input.on(App::levelStartEvent, [] { App::startLevel(); });
        engine.setInputSource(&input);
        const auto start = std::chrono::steady_clock::now();
        std::optional<App::LevelOutcome> outcome;
        while (engine.time().time() < gameSeconds && !(outcome && outcome->ended())) {
            clock.advance(frameDelta);
            runtime.runFrame();
            outcome = App::readLevelOutcome();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine.setInputSource(nullptr);
        carsSpawned += outcome ? outcome->carsSpawned : 0;
    }

    const double steps = static_cast<double>(engine.time().physicsStepCount());
    std::printf("scene: %s\n", scene.c_str());
    std::printf("game_seconds: %.1f\n", engine.time().time());
    std::printf("plays: %d\n", plays);
    std::printf("cars_spawned: %ld\n", carsSpawned);
    std::printf("physics_steps: %.0f\n", steps);
    std::printf("errors: %d\n", log.errors);
    std::printf("us_per_physics_step: %.2f\n", wallSeconds * 1e6 / steps);
    std::printf("realtime_factor: %.0f\n", engine.time().time() / wallSeconds);
    return log.errors == 0 ? 0 : 1;
}
