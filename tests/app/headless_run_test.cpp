#include <fstream>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "support/test_engine.h"

using namespace App;

namespace {

SimOptions bootScene() {
    SimOptions options;
    options.scene = "Boot";
    options.contentFolder = VERKADO_CONTENT_DIR;
    options.seconds = 2.0;
    return options;
}

} // namespace

TEST(HeadlessRunTest, RunsTheBootSceneForTheAskedGameTime) {
    auto report = runHeadless(bootScene());
    ASSERT_TRUE(report.ok()) << report.error().message;
    EXPECT_EQ(report.value()["scene"], "Boot");
    EXPECT_EQ(report.value()["frames"], 120);
    EXPECT_EQ(report.value()["physics_steps"], 100);
    EXPECT_EQ(report.value()["errors"], 0);
}

TEST(HeadlessRunTest, SameOptionsGiveTheSameReport) {
    SimOptions options = bootScene();
    options.seed = 9;
    options.frames = 90;
    options.seconds.reset();
    const auto folder = Testing::makeTemporaryFolder("verkado-input");
    options.inputPath = (folder / "session.txt").string();
    std::ofstream(options.inputPath) << "0.2 press\n0.9 release\n";
    auto first = runHeadless(options);
    auto second = runHeadless(options);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value(), second.value());
    EXPECT_EQ(first.value()["frames"], 90);
    std::filesystem::remove_all(folder);
}

TEST(HeadlessRunTest, BadScenesAndScriptsFailWithAMessage) {
    SimOptions unknown = bootScene();
    unknown.scene = "NoSuchLevel";
    ASSERT_FALSE(runHeadless(unknown).ok());
    EXPECT_NE(runHeadless(unknown).error().message.find("NoSuchLevel"), std::string::npos);

    SimOptions outOfRange = bootScene();
    outOfRange.scene = "99";
    EXPECT_FALSE(runHeadless(outOfRange).ok());

    SimOptions escaping = bootScene();
    escaping.scene = "../outside.json";
    EXPECT_FALSE(runHeadless(escaping).ok());

    auto list = describeBuildList(VERKADO_CONTENT_DIR);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value()["scenes"][0]["name"], "Boot");
}
