/*
 * Plays shipped levels headless with a small input script and checks what a tap on the goal screen
 * does. A test writes its script to a temporary folder, hands runHeadless the path and looks at
 * the outcome, either through a callback that reads the game's singletons or through the analytics
 * file the run leaves on disk. The scripts hold one event per line, a time in seconds followed by
 * the action.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "simulation/game_manager.h"
#include "simulation/goal_screen.h"
#include "support/test_engine.h"
#include "ui/options_menu.h"
#include "ui/window_manager.h"

using namespace App;

namespace {

// Where the goal screen's settings button sits on a 1080x1920 screen, from the top left.
constexpr const char* tapOnSettings = "0.2 tap 0.898 0.6146\n";

struct Tapped {
    bool started = false;
    bool optionsOpen = false;
    bool goalScreenShown = false;
};

// Plays the scene headless for a second with the script and notes what the taps did.
Tapped playFor(const std::string& scene, const std::string& script) {
    const std::filesystem::path folder = Testing::makeTemporaryFolder("verkado-goal-screen");
    SimOptions options;
    options.scene = scene;
    options.contentFolder = VERKADO_CONTENT_DIR;
    options.seconds = 1.0;
    options.inputPath = (folder / "session.txt").string();
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the run opens it.
    std::ofstream(options.inputPath) << script;
    Tapped seen;
    auto report = runHeadless(options, [&] {
        const Verkado::GameManager* level = Verkado::GameManager::Instance();
        const Verkado::GoalScreen* goal = Verkado::GoalScreen::Instance();
        // Each note holds false when its instance, or the top window, is null.
        seen.started = level != nullptr && level->HasStarted();
        seen.optionsOpen = dynamic_cast<OptionsMenu*>(WindowManager::GetTopWindow()) != nullptr;
        seen.goalScreenShown = goal != nullptr && goal->isActiveAndEnabled();
    });
    // Not an ASSERT, which cannot be used in a function that returns a value; after a failed run
    // the folder is still removed.
    EXPECT_TRUE(report.ok()) << report.error().message;
    std::filesystem::remove_all(folder);
    return seen;
}

TEST(GoalScreenRunTest, OnTheFirstLevelATapAnywhereStartsItForItShowsNoButtons) {
    // The same spot that opens the options on Level2, so the difference comes from the level and
    // not from the tap.
    const Tapped seen = playFor("Level1", tapOnSettings);
    EXPECT_TRUE(seen.started);
    EXPECT_FALSE(seen.optionsOpen);
    EXPECT_FALSE(seen.goalScreenShown);
}

TEST(GoalScreenRunTest, FromTheSecondLevelATapOnAButtonOpensItsWindowAndStartsNothing) {
    const Tapped onButton = playFor("Level2", tapOnSettings);
    EXPECT_FALSE(onButton.started);
    EXPECT_TRUE(onButton.optionsOpen);
    EXPECT_TRUE(onButton.goalScreenShown);

    const Tapped elsewhere = playFor("Level2", "0.2 tap 0.5 0.5\n");
    EXPECT_TRUE(elsewhere.started);
    EXPECT_FALSE(elsewhere.goalScreenShown);
}

// A script that taps the goal screen and then sends the level's start: the level starts once, and
// the analytics stand-in hears of it once per service.
TEST(GoalScreenRunTest, AStartAfterTheTapStartsNothingAgain) {
    const std::filesystem::path folder = Testing::makeTemporaryFolder("verkado-goal-screen");
    SimOptions options;
    options.scene = "Level2";
    options.contentFolder = VERKADO_CONTENT_DIR;
    options.seconds = 1.0;
    options.dataFolder = (folder / "data").string();
    options.inputPath = (folder / "session.txt").string();
    // The tap at 0.2 s starts the level, so the start at 0.5 s comes when it is already running.
    std::ofstream(options.inputPath) << "0.2 tap 0.5 0.5\n0.5 start\n";
    auto report = runHeadless(options);
    ASSERT_TRUE(report.ok()) << report.error().message;
    std::ifstream analytics(folder / "data" / "analytics.jsonl");
    int starts = 0;
    for (std::string line; std::getline(analytics, line);) {
        starts += line.find("\"level_started_2\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(starts, 2); // facebook and firebase
    std::filesystem::remove_all(folder);
}

TEST(GoalScreenRunTest, WithoutATapTheLevelWaitsOnItsGoalScreen) {
    const Tapped seen = playFor("Level3", "");
    EXPECT_FALSE(seen.started);
    EXPECT_TRUE(seen.goalScreenShown);
}

} // namespace
