/*
 * Runs the game without a display and checks the JSON report of each run, or its error. The runs
 * start from options that name a scene, a length and optional input, and the tests cover timing,
 * repeatability, refused scenes, the way from the boot screen to the first level, and the data
 * folder a run uses. Runs without a data folder of their own get a scratch one, which has to be
 * gone afterwards.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "app/temporary_directory.h"
#include "boot_run.h"
#include "platform/sdk/fixed_locale.h"
#include "support/test_engine.h"

using namespace App;

TEST(HeadlessRunTest, RunsTheBootSceneForTheAskedGameTime) {
    auto report = runHeadless(AppTesting::bootRun(2.0));
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(report.value()["scene"], "Boot");
    // Two seconds make 120 frames at 60 a second, but 100 physics steps at 50 a second: the two
    // advance at different rates.
    EXPECT_EQ(report.value()["frames"], 120);
    EXPECT_EQ(report.value()["physics_steps"], 100);
    EXPECT_EQ(report.value()["errors"], 0);
}

TEST(HeadlessRunTest, SameOptionsGiveTheSameReport) {
    SimOptions options = AppTesting::bootRun(2.0);
    options.seed = 9;
    options.frames = 90;
    // bootRun has set a length in seconds; it is cleared so that the 90 frames alone decide where
    // the run ends.
    options.seconds.reset();
    const auto folder = Testing::makeTemporaryFolder("verkado-input");
    options.inputPath = (folder / "session.txt").string();
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before the first run reads it. Both events fall within the 90 frames, which last 1.5 s.
    std::ofstream(options.inputPath) << "0.2 press\n0.9 release\n";
    auto first = runHeadless(options);
    auto second = runHeadless(options);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value(), second.value());
    EXPECT_EQ(first.value()["frames"], 90);
    std::filesystem::remove_all(folder);
}

TEST(HeadlessRunTest, BadScenesAndScriptsFailWithAMessage) {
    SimOptions unknown = AppTesting::bootRun(2.0);
    unknown.scene = "NoSuchLevel";
    ASSERT_FALSE(runHeadless(unknown).ok());
    EXPECT_NE(runHeadless(unknown).error().message.find("NoSuchLevel"), std::string::npos);

    SimOptions outOfRange = AppTesting::bootRun(2.0);
    outOfRange.scene = "99";
    EXPECT_FALSE(runHeadless(outOfRange).ok());

    SimOptions escaping = AppTesting::bootRun(2.0);
    escaping.scene = "../outside.json";
    EXPECT_FALSE(runHeadless(escaping).ok());

    auto list = describeBuildList(VERKADO_CONTENT_DIR);
    ASSERT_TRUE(list.ok());
    // The boot scene has to come first in the build list.
    EXPECT_EQ(list.value()["scenes"][0]["name"], "Boot");
}

TEST(HeadlessRunTest, WithoutASceneTheBootScreenOpensTheLevelOfAFreshSave) {
    // Where the privacy window asks nothing: a regulated or unknown region waits for its answer.
    Platform::ScopedDeviceLocale locale("en_US.UTF-8");
    // The scene is left unset here, unlike in bootRun, so the run takes the game's own way in.
    SimOptions options;
    options.contentFolder = VERKADO_CONTENT_DIR;
    options.seconds = 1.0;
    auto booting = runHeadless(options);
    ASSERT_TRUE(booting.ok()) << booting.error().message;
    EXPECT_EQ(booting.value()["scene"], "Boot");
    // No level is open after one second: the index is -1 and the result is null.
    EXPECT_EQ(booting.value()["level_index"], -1);
    EXPECT_TRUE(booting.value()["result"].is_null());

    // A new run from the start, not a continuation: three seconds are enough to leave the boot
    // screen for the level with index 0.
    options.seconds = 3.0;
    auto report = runHeadless(options);
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(report.value()["scene"], "Level1");
    EXPECT_EQ(report.value()["level_index"], 0);
    EXPECT_EQ(report.value()["result"], "running");
    EXPECT_EQ(
        report.value()["progress"],
        nlohmann::ordered_json({{"last_unlocked", 0}, {"coins", 0}, {"keys", 0}, {"play_throughs", 0}}));
}

TEST(HeadlessRunTest, TheScratchDataFolderGoesOnEveryExitAndIsNotMadeForAGivenOne) {
    Testing::TemporaryDirectory temporary;
    SimOptions finished = AppTesting::bootRun(2.0);
    ASSERT_TRUE(runHeadless(finished).ok());
    // Checked after a success here and after a failure below, since the scratch folder has to go
    // either way.
    EXPECT_TRUE(temporary.empty());

    SimOptions failing = AppTesting::bootRun(2.0);
    failing.scene = "NoSuchLevel"; // fails after the scratch folder is made
    ASSERT_FALSE(runHeadless(failing).ok());
    EXPECT_TRUE(temporary.empty());

    // No scratch folder can be made here, so the run only succeeds if it makes none.
    const auto given = Testing::makeTemporaryFolder("verkado-data");
    ::setenv("TMPDIR", (temporary.path() / "missing").c_str(), 1);
    SimOptions withDataFolder = AppTesting::bootRun(2.0);
    // The data folder is the only difference from the refused run below, so it alone decides
    // between success and failure.
    withDataFolder.dataFolder = given.string();
    auto report = runHeadless(withDataFolder);
    EXPECT_TRUE(report.ok()) << report.error().message;
    // ... and a run that needs one fails rather than use the player's own data folder.
    auto refused = runHeadless(AppTesting::bootRun(2.0));
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("scratch data folder"), std::string::npos)
        << refused.error().message;
    std::filesystem::remove_all(given);
}
