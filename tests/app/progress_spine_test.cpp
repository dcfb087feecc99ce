// The game's spine in the simulator: runs on one data folder continue the player's progress, a run
// without a scene boots into the level the save reached, and a damaged save file costs at most the
// last change.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/fixed_locale.h"
#include "support/test_engine.h"

using namespace App;

namespace {

constexpr const char* saveFile = "3dVerkado.ank";
constexpr const char* backupFile = "Backup_3dVerkado.ank";

class ProgressSpineTest : public ::testing::Test {
protected:
    ~ProgressSpineTest() override { std::filesystem::remove_all(data); }

    // A level played with its shipped winning script.
    nlohmann::ordered_json win(const std::string& level) {
        SimOptions options = on();
        options.scene = level;
        options.inputPath = std::string(VERKADO_CONTENT_DIR) + "/levels/" + level + "/win.txt";
        return run(options);
    }
    // A run that names no scene, long enough for the boot screen to open a level.
    nlohmann::ordered_json boot() {
        SimOptions options = on();
        options.seconds = 3.0;
        return run(options);
    }
    SimOptions on() const {
        SimOptions options;
        options.contentFolder = VERKADO_CONTENT_DIR;
        options.dataFolder = data.string();
        return options;
    }
    nlohmann::ordered_json run(const SimOptions& options) {
        auto report = runHeadless(options);
        EXPECT_TRUE(report.ok()) << report.error().message;
        return report.ok() ? report.value() : nlohmann::ordered_json();
    }
    std::string stored(const char* name) const { return Platform::readFile(data / name).value(); }

    const std::filesystem::path data = Testing::makeTemporaryFolder("verkado-spine");
    Platform::LogCapture log;
    // The boot waits at the privacy window where the region is regulated or unknown (a "C" locale);
    // these runs are about the boot sequence, in a region that asks nothing.
    Platform::ScopedDeviceLocale locale{"en_US.UTF-8"};
};

TEST_F(ProgressSpineTest, RunsContinueTheSavedProgressAndADamagedSaveFallsBackToThePreviousRecord) {
    EXPECT_EQ(win("Level1")["result"], "won");
    const nlohmann::ordered_json booted = boot();
    EXPECT_EQ(booted["scene"], "Level2");
    EXPECT_EQ(booted["level_index"], 1);
    EXPECT_EQ(booted["progress"]["last_unlocked"], 1);

    // The save now holds Level3 unlocked, its backup the record before: Level2 unlocked.
    const nlohmann::ordered_json second = win("Level2");
    EXPECT_EQ(second["result"], "won");
    EXPECT_EQ(second["progress"]["last_unlocked"], 2);

    std::string damaged = stored(saveFile);
    ASSERT_GT(damaged.size(), 16u);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
    ASSERT_TRUE(Platform::writeFileAtomic(data / saveFile, damaged).ok());
    const std::string backup = stored(backupFile);

    log.clear();
    const nlohmann::ordered_json fromBackup = boot();
    EXPECT_EQ(fromBackup["scene"], "Level2");
    EXPECT_EQ(fromBackup["progress"]["last_unlocked"], 1);
    EXPECT_TRUE(log.contains("loaded the previous progress from Backup_3dVerkado.ank"));
    EXPECT_EQ(stored(backupFile), backup);

    // The next save writes a sound main file again, and the damaged one never became the backup.
    EXPECT_EQ(win("Level2")["result"], "won");
    EXPECT_EQ(stored(backupFile), backup);
    log.clear();
    EXPECT_EQ(boot()["scene"], "Level3");
    EXPECT_FALSE(log.contains("loaded the previous progress"));
}

} // namespace
