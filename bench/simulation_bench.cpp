// Simulation speed: the busiest shipped level played headless, as a player would play it, for 120 s of
// game time. It plays the level's winning input script and, each time the level ends, plays it again
// from a fresh start (the same run CI checks), so that the figure covers spawning, queues, lights,
// scoring and the pool throughout. Prints the wall time per physics step and the game seconds
// simulated per wall second (the headline figure). Starting and loading are not timed.
// Usage: simulation_bench [scene] (default Level4: the most lanes, lights and cars).
#include <chrono>
#include <cstdio>
#include <memory>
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
        if (level == Platform::LogLevel::Error && errors++ == 0) {
            std::fprintf(stderr, "first error: %.*s\n", static_cast<int>(line.size()), line.data());
        }
    }
    int errors = 0;

private:
    Platform::LogSink* previous_;
};

struct Play {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    long physicsSteps = 0;
    int carsSpawned = 0;
    bool won = false;
};

// One play from a fresh engine, until the level ends or `limit` seconds of game time have passed.
Platform::Result<Play> play(const std::string& scene, const App::InputScript& script, double limit) {
    auto scratch = App::ScratchFolder::make();
    if (!scratch) {
        return scratch.error();
    }
    Platform::VirtualClock clock;
    auto created = Platform::Runtime::create(
        App::replayableGameRuntime(clock, 1, VERKADO_CONTENT_DIR, scratch.value()->path()));
    if (!created) {
        return created.error();
    }
    Platform::Runtime& runtime = *created.value();
    Platform::Engine& engine = runtime.engine();
    engine.install(std::make_unique<App::ScriptedInput>(script, glm::vec2(0.0f, 0.0f)))
        .on(App::levelStartEvent, [] { App::startLevel(); });
    if (Platform::Status status = runtime.loadScene(scene); !status.ok()) {
        return status.error();
    }

    std::optional<App::LevelOutcome> outcome;
    const auto start = std::chrono::steady_clock::now();
    while (engine.time().time() < limit && !(outcome && outcome->ended())) {
        clock.advance(frameDelta);
        runtime.runFrame();
        outcome = App::readLevelOutcome();
    }
    Play played;
    played.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.gameSeconds = engine.time().time();
    played.physicsSteps = engine.time().physicsStepCount();
    played.carsSpawned = outcome ? outcome->carsSpawned : 0;
    played.won = outcome && outcome->result == "won";
    return played;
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
    Play total;
    int plays = 0;
    int won = 0;
    while (total.gameSeconds < gameSeconds - 1e-9) {
        auto played = play(scene, script.value(), gameSeconds - total.gameSeconds);
        if (!played) {
            std::fprintf(stderr, "simulation_bench: %s\n", played.error().message.c_str());
            return 1;
        }
        ++plays;
        won += played.value().won ? 1 : 0;
        total.gameSeconds += played.value().gameSeconds;
        total.wallSeconds += played.value().wallSeconds;
        total.physicsSteps += played.value().physicsSteps;
        total.carsSpawned += played.value().carsSpawned;
    }

    std::printf("scene: %s\n", scene.c_str());
    std::printf("game_seconds: %.1f\n", total.gameSeconds);
    std::printf("plays: %d\n", plays);
    std::printf("plays_won: %d\n", won);
    std::printf("cars_spawned: %d\n", total.carsSpawned);
    std::printf("physics_steps: %ld\n", total.physicsSteps);
    std::printf("errors: %d\n", log.errors);
    std::printf("us_per_physics_step: %.2f\n",
                total.wallSeconds * 1e6 / static_cast<double>(total.physicsSteps));
    std::printf("realtime_factor: %.0f\n", total.gameSeconds / total.wallSeconds);
    return log.errors == 0 ? 0 : 1;
}
