#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "support/test_engine.h"

namespace {

// Level2 ("Lyon") needs 12 cars as authored. Runs on one data folder, each with --remote-config.
class RemoteConfigRunTest : public ::testing::Test {
protected:
    RemoteConfigRunTest() {
        options.scene = "Level2";
        options.contentFolder = VERKADO_CONTENT_DIR;
        options.dataFolder = folder.string();
        options.remoteConfigPath = (folder / "counts.json").string();
        options.seconds = 2.0;
    }
    ~RemoteConfigRunTest() override { std::filesystem::remove_all(folder); }

    nlohmann::ordered_json run(const char* published) {
        std::ofstream(options.remoteConfigPath) << published;
        auto report = App::runHeadless(options);
        EXPECT_TRUE(report.ok()) << report.error().message;
        return report.ok() ? report.value() : nlohmann::ordered_json();
    }

    std::filesystem::path folder = Testing::makeTemporaryFolder("verkado-remote-run");
    App::SimOptions options;
};

TEST_F(RemoteConfigRunTest, APublishedCountIsNeededFromTheNextRunAndACountOfNoCarsNeverWinsALevel) {
    // The level is made before the first fetch of its run completes: it reads what the last run kept.
    EXPECT_EQ(run(R"({"Lyon": 5})")["needed"], 12);
    EXPECT_EQ(run(R"({"Lyon": 0})")["needed"], 5);

    const auto hostile = run(R"({"Lyon": 0})");
    EXPECT_EQ(hostile["needed"], 12);
    EXPECT_EQ(hostile["result"], "running");
    EXPECT_EQ(hostile["warnings"], 1);
    EXPECT_EQ(hostile["errors"], 0);

    const auto malformed = run(R"({"Lyon": "many"})");
    EXPECT_EQ(malformed["needed"], 12);
    EXPECT_EQ(malformed["result"], "running");
    EXPECT_EQ(malformed["errors"], 0);    // "many" is only fetched in this run
    EXPECT_EQ(run(R"({})")["errors"], 1); // and read in the next: remote configuration is off
}

} // namespace
