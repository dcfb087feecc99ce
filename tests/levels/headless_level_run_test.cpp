/*
 * Plays whole levels headless and checks the report that comes back, the sounds started and the
 * replay of a recorded run. LevelRun holds the options and a temporary folder for one run; a test
 * adjusts the options and then calls run. StartedClips swaps in an audio backend that notes clip
 * names, so it has to exist before the run whose sounds are wanted. The scripts come from the
 * test, from the level's shipped files or from the autoplayer's recording.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/common/headless_run.h"
#include "platform/audio/null_audio_backend.h"
#include "support/test_engine.h"

using namespace App;

namespace {

// The first level with a script of its own, for as long as it takes.
class LevelRun {
public:
    explicit LevelRun(const std::string& script)
        : folder_(Testing::makeTemporaryFolder("verkado-level-run")) {
        options.scene = "Level1";
        options.contentFolder = VERKADO_CONTENT_DIR;
        options.seconds = 60.0;
        // An empty script leaves inputPath unset, for tests that name another file or let the
        // autoplayer play.
        if (!script.empty()) {
            options.inputPath = (folder_ / "session.txt").string();
            std::ofstream(options.inputPath) << script;
        }
    }
    ~LevelRun() { std::filesystem::remove_all(folder_); }
    // A copy's destructor would remove the folder the other still uses.
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

    nlohmann::ordered_json run() {
        auto report = runHeadless(options);
        EXPECT_TRUE(report.ok()) << report.error().message;
        // A failed run is noted as a test failure and gives a null report.
        return report.ok() ? report.value() : nlohmann::ordered_json();
    }

    SimOptions options;

private:
    std::filesystem::path folder_;
};

// Notes the clip of every voice started, in order, for as long as it is installed. Its clock stands
// still, so no voice ends by itself.
class StartedClips {
public:
    StartedClips() {
        // The recorder writes straight into clips_, so this object must outlive its installation
        // and cannot be copied.
        auto backend = std::make_unique<Recorder>(clips_);
        previous_ = Platform::AudioBackend::install(std::move(backend));
    }
    // Puts the former backend back before clips_ goes, so no recorder is left writing into a dead
    // list.
    ~StartedClips() { Platform::AudioBackend::install(std::move(previous_)); }
    StartedClips(const StartedClips&) = delete;
    StartedClips& operator=(const StartedClips&) = delete;

    bool contains(const std::string& clip) const {
        return std::find(clips_.begin(), clips_.end(), "sounds/" + clip + ".ogg") != clips_.end();
    }

private:
    class Recorder : public Platform::NullAudioBackend {
    public:
        explicit Recorder(std::vector<std::string>& clips)
            : NullAudioBackend([] { return 0.0; }), clips_(clips) {}
        Platform::VoiceId start(const Platform::AudioClipPtr& clip, float volume, bool loop) override {
            clips_.push_back(clip->name());
            return NullAudioBackend::start(clip, volume, loop);
        }

    private:
        std::vector<std::string>& clips_;
    };

    std::vector<std::string> clips_;
    std::unique_ptr<Platform::AudioBackend> previous_;
};

} // namespace

TEST(HeadlessLevelRunTest, TheShippedLevelPlaysItsMusicItsCarsAndTheSoundOfItsEnd) {
    const struct {
        const char* script;
        const char* result;
        const char* endSound;
        const char* otherEndSound;
    } cases[] = {{"win.txt", "won", "level_won", "level_lost"},
                 {"lose.txt", "lost", "level_lost", "level_won"}};
    for (const auto& c : cases) {
        // A fresh list for each case, or the won run's level_won would be found in the lost run
        // too.
        StartedClips played;
        LevelRun level("");
        level.options.inputPath = std::string(VERKADO_CONTENT_DIR "/levels/Level1/") + c.script;
        EXPECT_EQ(level.run()["result"], c.result) << c.script;
        for (const char* clip : {"music_loop", "city_ambiance", "car_enter", "green_light", c.endSound}) {
            EXPECT_TRUE(played.contains(clip)) << c.script << ": " << clip;
        }
        EXPECT_FALSE(played.contains(c.otherEndSound)) << c.script;
    }
}

TEST(HeadlessLevelRunTest, AStartedLevelWithTheLightsLeftRedRunsToTheTimeLimit) {
    LevelRun level("0.5 start\n");
    // Shorter than the default 60 s, since nothing here ends the level.
    level.options.seconds = 20.0;
    const auto report = level.run();
    EXPECT_EQ(report["result"], "running");
    EXPECT_EQ(report["score"], 0); // the white cars wait at the red light
    EXPECT_EQ(report["crashes"], 0);
    EXPECT_GT(report["needed"].get<int>(), 0);
    EXPECT_GT(report["cars_spawned"].get<int>(), 0);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 20.0, 1e-3);
    EXPECT_EQ(report["errors"], 0);
}

TEST(HeadlessLevelRunTest, TheRunStopsAtTheLevelsEnd) {
    // Holding from the start lets the white cars into the black traffic.
    LevelRun level("0.5 start\n1 press\n");
    const auto report = level.run();
    EXPECT_EQ(report["result"], "lost");
    EXPECT_EQ(report["crashes"], 1);
    // Below the limit of 60 s, so the crash ended the run and not the clock.
    EXPECT_LT(report["game_seconds"].get<double>(), 60.0);
}

TEST(HeadlessLevelRunTest, AScriptRecordedByTheAutoplayerReplaysTheSameRun) {
    LevelRun played("");
    played.options.autoplay = true;
    played.options.recordPath = played.file("played.txt").string();
    const auto first = played.run();
    EXPECT_EQ(first["result"], "won");

    LevelRun replayed("");
    // played must still be alive here: its destructor removes the folder that holds the recording.
    replayed.options.inputPath = played.options.recordPath;
    // The whole reports are compared, with the score, the times and the counts, not just the
    // result.
    EXPECT_EQ(replayed.run(), first);
}

TEST(HeadlessLevelRunTest, ASceneWithoutALevelReportsNoLevelAndWarnsAboutTheStart) {
    LevelRun boot("0.5 start\n");
    boot.options.scene = "Boot";
    boot.options.seconds = 1.0;
    const auto report = boot.run();
    for (const char* field : {"result", "score", "needed", "crashes", "cars_spawned"}) {
        EXPECT_TRUE(report[field].is_null()) << field;
    }
    // One warning more than the boot screen gives on its own.
    LevelRun quiet("");
    quiet.options.scene = "Boot";
    quiet.options.seconds = 1.0;
    // The boot screen's own count is measured rather than written down, so only the extra warning
    // for the unused start is fixed here.
    EXPECT_EQ(report["warnings"], quiet.run()["warnings"].get<int>() + 1);
}
