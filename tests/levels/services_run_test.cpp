/*
 * Runs the headless simulator on a temporary data folder and then checks the files it left there.
 * A test sets up the options, and services.json where it needs one, before calling play; stored
 * and events read the results afterwards. Options and folder last for the whole test, so a second
 * play adds to the analytics of the first.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace App;

namespace {

// verkado-sim's run of a shipped level script on a data folder the test keeps, to read what the
// services wrote there.
class ServicesRun : public ::testing::Test {
protected:
    ServicesRun() : folder(Testing::makeTemporaryFolder("verkado-services-run")) {
        options.contentFolder = VERKADO_CONTENT_DIR;
        // The data sits in a subfolder, which leaves the folder above it for a test's own files,
        // such as session.txt.
        options.dataFolder = (folder / "data").string();
        std::filesystem::create_directories(options.dataFolder);
    }
    ~ServicesRun() override { std::filesystem::remove_all(folder); }

    nlohmann::ordered_json play(const std::string& script) {
        options.inputPath = script;
        auto report = runHeadless(options);
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // recorded here and yields a null report, whose "result" then matches no expected text.
        EXPECT_TRUE(report.ok()) << report.error().message;
        return report.ok() ? report.value() : nlohmann::ordered_json();
    }
    std::string stored(const std::string& name) const {
        auto text = Platform::readFile(std::filesystem::path(options.dataFolder) / name);
        // A file that cannot be read counts as empty text, so events finds nothing in it.
        return text ? text.value() : std::string();
    }
    // The events of one service in the analytics file, in order.
    std::vector<std::string> events(const std::string& service) const {
        std::vector<std::string> found;
        std::istringstream lines(stored("analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            // Each line is a JSON document of its own; a malformed one throws and fails the test.
            const auto parsed = nlohmann::json::parse(line);
            if (parsed["service"] == service) {
                found.push_back(parsed["event"]);
            }
        }
        return found;
    }

    std::filesystem::path folder;
    SimOptions options;
};

TEST_F(ServicesRun, AWonAndALostLevelAreEachReportedStartedAndCompleted) {
    const std::string levels = std::string(VERKADO_CONTENT_DIR) + "/levels/";
    options.scene = "Level2";
    EXPECT_EQ(play(levels + "Level2/win.txt")["result"], "won");
    options.scene = "Level3";
    EXPECT_EQ(play(levels + "Level3/lose.txt")["result"], "lost");
    // Both runs write to the same file, yet Retention_D0 is expected once, ahead of the first
    // level. The lost level counts as completed too.
    for (const char* service : {"facebook", "firebase"}) {
        EXPECT_EQ(events(service),
                  (std::vector<std::string>{"Retention_D0", "level_started_2", "level_completed_2",
                                            "level_started_3", "level_completed_3"}))
            << service;
    }
}

TEST_F(ServicesRun, ABootLaunchedFromAReminderMarksTheReminderOfThatPosition) {
    // The temporary stream closes at the end of the statement, so the file is complete before play
    // reads the folder.
    std::ofstream(std::filesystem::path(options.dataFolder) / "services.json") << R"({"region": "US"})";
    options.scene = "Boot";
    options.seconds = 1.0;
    // The action counts from zero and the stored name from one, so 2 marks not_3.
    options.launchAction = 2;
    play("");
    const auto preferences = nlohmann::json::parse(stored("preferences.json"));
    EXPECT_EQ(preferences["not_3"]["value"], 1) << preferences.dump(); // the shipped list's third reminder
    EXPECT_EQ(events("firebase"), (std::vector<std::string>{"clicked_notification_", "Retention_D0"}));
}

TEST_F(ServicesRun, TheSdkKeyAndUnitIdsReachNeitherTheLogNorTheAnalytics) {
    const std::string key =
        "k3yFromTheSettingsOnly_0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_";
    const std::string ids[] = {"0a1b2c3d4e5f6a7b", "1b2c3d4e5f6a7b8c", "2c3d4e5f6a7b8c9d"};
    std::ofstream(std::filesystem::path(options.dataFolder) / "services.json") << nlohmann::json{
        {"sdk_key", key},
        {"rewarded_unit_id", ids[0]},
        {"interstitial_unit_id", ids[1]},
        {"banner_unit_id", ids[2]},
        {"region", "US"},
        {"ad_countdown_seconds", -1}}.dump();
    std::ofstream(folder / "session.txt") << "0 ad skip\n";
    options.showAdvertisement = true;
    options.scene = "Boot";
    options.seconds = 2.0;
    options.logLevel = Platform::LogLevel::Debug;
    // The capture has to exist before the run to collect its lines.
    Platform::LogCapture log;
    play((folder / "session.txt").string());
    EXPECT_TRUE(log.contains("Advertisement not watched to the end")); // the video ran on those settings
    std::string everything;
    for (const Platform::LogLine& line : log.lines()) {
        // The line break keeps a match from forming across two neighbouring log lines.
        everything += line.text + "\n";
    }
    everything += stored("analytics.jsonl") + stored("notifications.json") + stored("preferences.json");
    for (const std::string& secret : {key, ids[0], ids[1], ids[2]}) {
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    }
}

} // namespace
