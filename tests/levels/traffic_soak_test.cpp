#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "app/common/input_script.h"
#include "platform/core/random.h"
#include "shipped_levels.h"
#include "stall_watch.h"
#include "support/test_engine.h"

namespace {

// Long enough for any level to end under any play; a run still going then is a fault.
constexpr double runSeconds = 300.0;
constexpr double stallSeconds = 30.0;
// Most random plays end at a crash within seconds: a level's plays cost a few seconds of CPU together.
constexpr std::uint32_t randomPlays = 150;
constexpr std::uint32_t holdingPlays = 50;
// A press or a pause of the random player lasts this long, in seconds. Short spells find more faults:
// cars keep stopping and starting in the curves and queues.
constexpr float shortestTouch = 0.1f;
constexpr float longestTouch = 1.0f;

// Starts the level at once, then presses and lets go for random spells until the run's end.
App::InputScript randomPlay(std::uint32_t seed) {
    Platform::Random random(seed);
    App::InputScript script;
    script.events.push_back({0.0, App::levelStartEvent, 0});
    bool press = true;
    for (double at = random.range(0.0f, longestTouch); at < runSeconds;
         at += random.range(shortestTouch, longestTouch)) {
        script.events.push_back({at, press ? "press" : "release", 0});
        press = !press;
    }
    return script;
}

App::InputScript holdFromTheStart() {
    return {{{0.0, App::levelStartEvent, 0}, {0.0, "press", 0}}};
}

class LevelPlays : public testing::TestWithParam<std::string> {
protected:
    LevelPlays() : folder_(Testing::makeTemporaryFolder("verkado-soak")) {}
    ~LevelPlays() override { std::filesystem::remove_all(folder_); }

    // Plays the level with the seed and the script; the report of the run.
    nlohmann::ordered_json play(std::uint32_t seed, const App::InputScript& script,
                                const std::function<void()>& afterEachFrame = {}) {
        App::SimOptions options;
        options.scene = GetParam();
        options.seed = seed;
        options.seconds = runSeconds;
        options.contentFolder = VERKADO_CONTENT_DIR;
        options.inputPath = (folder_ / "input.txt").string();
        std::ofstream(options.inputPath) << App::formatInputScript(script);
        auto report = App::runHeadless(options, afterEachFrame);
        EXPECT_TRUE(report.ok()) << report.error().message;
        return report.ok() ? report.value() : nlohmann::ordered_json();
    }

    std::string describe(std::uint32_t seed, const nlohmann::ordered_json& report) const {
        return GetParam() + " seed " + std::to_string(seed) + " (" + report.dump() + ")";
    }

private:
    std::filesystem::path folder_;
};

// Random presses and pauses: every run ends won or lost, and no car stands still for good where
// nothing holds it (a car frozen in a curve behind one that left, say).
TEST_P(LevelPlays, RandomPlayEndsWonOrLostWithNoCarStalled) {
    for (std::uint32_t seed = 1; seed <= randomPlays; ++seed) {
        LevelTesting::StallWatch watch(stallSeconds);
        const auto report = play(seed, randomPlay(seed), [&watch] { watch.afterFrame(); });
        EXPECT_NE(report["result"], "running") << describe(seed, report) << ": neither won nor lost";
        for (const std::string& stall : watch.stalls()) {
            ADD_FAILURE() << describe(seed, report) << ": " << stall;
        }
    }
}

// Holding from the start sends the white cars into the black traffic: it must never be enough.
TEST_P(LevelPlays, HoldingFromTheStartNeverWins) {
    for (std::uint32_t seed = 1; seed <= holdingPlays; ++seed) {
        const auto report = play(seed, holdFromTheStart());
        EXPECT_NE(report["result"], "won") << describe(seed, report);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlays, testing::ValuesIn(LevelTesting::shippedLevels()),
                         [](const testing::TestParamInfo<std::string>& level) { return level.param; });

} // namespace
