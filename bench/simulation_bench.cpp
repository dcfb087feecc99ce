// Simulation speed, played headless as a player would play, starting and loading not timed: a level's
// first frame, where every object of the scene starts, counts as loading and is reported beside the
// figure (start_ms, the mean over the plays) instead of in it. Times are
// the CPU time of the process, which a loaded machine inflates less than wall time (its caches are still
// shared: compare medians of alternating runs, or instructions under callgrind); the run has one
// thread, so on an idle machine the two agree.
//
// Every shipped level: its winning input script for 120 s of game time, played again from a fresh start
// each time the level ends (the run CI checks), so that the figure covers spawning, queues, lights,
// scoring and the pool throughout. Prints realtime_factor_<Level>: game seconds simulated per second.
//
// Scaling: Level4 with its lanes and traffic lights copied side by side 1, 8 and 64 times, far enough
// apart that no copy meets another, and a goal no play reaches, played with the same script for 30 s of
// game time, three times over. Prints the median time per car spawned at each size and
// per_car_cost_growth_64x, that cost at 64 copies over the cost at one: 1.0 when a car costs the same
// however many others there are.
//
// Last, realtime_factor_min: the slowest level's figure, the headline.
// Usage: simulation_bench [scene...]: only the levels named, without the scaling run (for profiling one);
// simulation_bench --copies N: only the scaling scene with N copies, played once (for profiling a size).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/game_runtime.h"
#include "app/common/headless_run.h"
#include "app/common/input_script.h"
#include "app/common/level_outcome.h"
#include "app/common/scratch_folder.h"
#include "platform/content/project_settings.h"
#include "platform/core/clock_source.h"
#include "platform/core/log.h"

namespace {

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr double levelSeconds = 120.0;
constexpr double scalingSeconds = 30.0;
constexpr double frameDelta = 1.0 / 60.0;
constexpr const char* scalingScene = "Level4";
constexpr int scalingCopies[] = {1, 8, 64};
constexpr int scalingRounds = 3;
constexpr float copySpacing = 8.0f; // world units between copies; a level is about 5 across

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
    double cpuSeconds = 0.0;
    double startSeconds = 0.0; // the first frames
    long physicsSteps = 0;
    int carsSpawned = 0;
    int plays = 0;
    int won = 0;
};

// One play from a fresh engine, until the level ends or `limit` seconds of game time after its first frame
// have passed.
Platform::Result<Play> playOnce(const std::filesystem::path& content, const std::string& scene,
                                const App::InputScript& script, double limit) {
    auto scratch = App::ScratchFolder::make();
    if (!scratch) {
        return scratch.error();
    }
    Platform::VirtualClock clock;
    auto created =
        Platform::Runtime::create(App::replayableGameRuntime(clock, 1, content, scratch.value()->path()));
    if (!created) {
        return created.error();
    }
    Platform::Runtime& runtime = *created.value();
    Platform::Engine& engine = runtime.engine();
    engine.install(std::make_unique<App::ScriptedInput>(script, engine.screen()))
        .on(App::levelStartEvent, [] { App::startLevel(); });
    if (Platform::Status status = runtime.loadScene(scene); !status.ok()) {
        return status.error();
    }

    const auto runFrame = [&] {
        clock.advance(frameDelta);
        runtime.runFrame();
        return App::readLevelOutcome();
    };
    const double loaded = processSeconds();
    std::optional<App::LevelOutcome> outcome = runFrame();
    const double started = processSeconds();
    const double startTime = engine.time().time();
    while (engine.time().time() - startTime < limit && !(outcome && outcome->ended())) {
        outcome = runFrame();
    }
    Play played;
    played.startSeconds = started - loaded;
    played.cpuSeconds = processSeconds() - started;
    played.gameSeconds = engine.time().time() - startTime;
    played.physicsSteps = engine.time().physicsStepCount();
    played.carsSpawned = outcome ? outcome->carsSpawned : 0;
    played.plays = 1;
    played.won = outcome && outcome->result == "won" ? 1 : 0;
    return played;
}

// Plays from fresh starts until `seconds` of game time have passed in all.
Platform::Result<Play> play(const std::filesystem::path& content, const std::string& scene, double seconds) {
    const std::filesystem::path scriptPath = content / "levels" / scene / "win.txt";
    auto script = App::loadInputScript(scriptPath.string(), {App::levelStartEvent});
    if (!script) {
        return script.error();
    }
    Play total;
    while (total.gameSeconds < seconds - 1e-9) {
        auto played = playOnce(content, scene, script.value(), seconds - total.gameSeconds);
        if (!played) {
            return played.error();
        }
        total.gameSeconds += played.value().gameSeconds;
        total.startSeconds += played.value().startSeconds;
        total.cpuSeconds += played.value().cpuSeconds;
        total.physicsSteps += played.value().physicsSteps;
        total.carsSpawned += played.value().carsSpawned;
        total.plays += 1;
        total.won += played.value().won;
    }
    return total;
}

Platform::Result<nlohmann::json> readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        return Platform::Error{path.string() + ": not JSON"};
    }
    return document;
}

Platform::Status writeJson(const std::filesystem::path& path, const nlohmann::json& document) {
    std::ofstream out(path);
    out << document.dump();
    return out ? Platform::Status::success()
               : Platform::Status(Platform::Error{path.string() + ": not written"});
}

// The content folder copied into `folder`, with the scaling scene's lanes and lights `copies` times side
// by side and a goal of more cars than any play spawns.
Platform::Status writeScaledContent(const std::filesystem::path& folder, int copies) {
    const std::filesystem::path content = VERKADO_CONTENT_DIR;
    std::filesystem::copy(content, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path scenePath = folder / "scenes" / (std::string(scalingScene) + ".json");
    auto scene = readJson(scenePath);
    if (!scene) {
        return scene.error();
    }
    nlohmann::json& objects = scene.value()["objects"];
    const nlohmann::json originals = objects;
    for (int copy = 1; copy < copies; ++copy) {
        for (const nlohmann::json& object : originals) {
            const std::string name = object.value("name", "");
            if (name != "Lanes" && name != "TrafficLights") {
                continue;
            }
            nlohmann::json copied = object;
            copied["name"] = name + std::to_string(copy);
            copied["position"] = {copySpacing * static_cast<float>(copy), 0.0f, 0.0f};
            objects.push_back(std::move(copied));
        }
    }
    if (Platform::Status status = writeJson(scenePath, scene.value()); !status.ok()) {
        return status;
    }
    const std::filesystem::path levelPath =
        folder / "assets" / "levels" / (std::string(scalingScene) + ".json");
    auto level = readJson(levelPath);
    if (!level) {
        return level.error();
    }
    level.value()["fields"]["CarNeeded"] = 10000;
    return writeJson(levelPath, level.value());
}

std::vector<std::string> shippedLevels() {
    std::vector<std::string> levels;
    auto settings = Platform::loadProjectSettings(VERKADO_CONTENT_DIR);
    if (!settings) {
        std::fprintf(stderr, "simulation_bench: %s\n", settings.error().message.c_str());
        return levels;
    }
    // The boot scene comes first and is no level.
    for (std::size_t i = 1; i < settings.value().scenes.size(); ++i) {
        levels.push_back(settings.value().scenes[i].name);
    }
    return levels;
}

// The scaling scene with `copies` copies, written into a scratch folder that lives as long as the answer.
struct ScaledContent {
    std::unique_ptr<App::ScratchFolder> scratch;
    std::filesystem::path content;
};

Platform::Result<ScaledContent> makeScaledContent(int copies) {
    auto scratch = App::ScratchFolder::make();
    if (!scratch) {
        return scratch.error();
    }
    ScaledContent scaled{std::move(scratch).value(), {}};
    scaled.content = scaled.scratch->path() / "content";
    if (Platform::Status status = writeScaledContent(scaled.content, copies); !status.ok()) {
        return status.error();
    }
    return scaled;
}

double microsecondsPerCar(const Play& p) {
    return p.cpuSeconds * 1e6 / std::max(p.carsSpawned, 1);
}

// The scaling run: the sizes played in turn, `scalingRounds` times, so that a spell of load on the machine
// falls on every size alike; prints the median cost per car spawned at each size and answers the
// largest size's over the smallest's.
Platform::Result<double> perCarCostGrowth() {
    std::vector<ScaledContent> contents;
    for (const int copies : scalingCopies) {
        auto scaled = makeScaledContent(copies);
        if (!scaled) {
            return scaled.error();
        }
        contents.push_back(std::move(scaled).value());
    }
    std::vector<std::vector<double>> costs(contents.size());
    std::vector<int> cars(contents.size(), 0);
    for (int round = 0; round < scalingRounds; ++round) {
        for (std::size_t size = 0; size < contents.size(); ++size) {
            auto played = play(contents[size].content, scalingScene, scalingSeconds);
            if (!played) {
                return played.error();
            }
            costs[size].push_back(microsecondsPerCar(played.value()));
            cars[size] = played.value().carsSpawned;
        }
    }
    std::vector<double> medians;
    for (std::size_t size = 0; size < contents.size(); ++size) {
        std::vector<double>& runs = costs[size];
        std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
        medians.push_back(runs[runs.size() / 2]);
        std::printf("us_per_car_%dx: %.1f (%d cars)\n", scalingCopies[size], medians.back(), cars[size]);
    }
    return medians.back() / medians.front();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "simulation_bench: %s\n", message.c_str());
    return 1;
}

// One play of the scaling scene at one size.
int playScaled(const char* copiesText) {
    const int copies = std::atoi(copiesText);
    if (copies < 1) {
        return fail(std::string("--copies wants a whole number of at least 1, not '") + copiesText + "'");
    }
    QuietLog log;
    auto scaled = makeScaledContent(copies);
    if (!scaled) {
        return fail(scaled.error().message);
    }
    auto played = play(scaled.value().content, scalingScene, scalingSeconds);
    if (!played) {
        return fail(played.error().message);
    }
    std::printf("us_per_car_%dx: %.1f (%d cars)\n", copies, microsecondsPerCar(played.value()),
                played.value().carsSpawned);
    std::printf("errors: %d\n", log.errors);
    return log.errors == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--copies") {
        return playScaled(argv[2]);
    }
    std::vector<std::string> levels(argv + 1, argv + argc);
    const bool everything = levels.empty();
    if (everything) {
        levels = shippedLevels();
    }
    if (levels.empty()) {
        return fail("no level to play");
    }

    QuietLog log;
    double slowest = std::numeric_limits<double>::max();
    for (const std::string& level : levels) {
        auto played = play(VERKADO_CONTENT_DIR, level, levelSeconds);
        if (!played) {
            return fail(played.error().message);
        }
        const Play& p = played.value();
        const double factor = p.gameSeconds / p.cpuSeconds;
        std::printf("plays_%s: %d (won %d), cars_spawned %d, us_per_physics_step %.2f, start_ms %.2f\n",
                    level.c_str(), p.plays, p.won, p.carsSpawned,
                    p.cpuSeconds * 1e6 / static_cast<double>(p.physicsSteps), p.startSeconds * 1e3 / p.plays);
        std::printf("realtime_factor_%s: %.0f\n", level.c_str(), factor);
        slowest = std::min(slowest, factor);
    }
    if (everything) {
        auto growth = perCarCostGrowth();
        if (!growth) {
            return fail(growth.error().message);
        }
        std::printf("per_car_cost_growth_64x: %.3f\n", growth.value());
    }
    std::printf("errors: %d\n", log.errors);
    std::printf("realtime_factor_min: %.0f\n", slowest);
    return log.errors == 0 ? 0 : 1;
}
