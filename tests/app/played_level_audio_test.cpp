#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/data_folder.h"
#include "support/test_engine.h"

extern char** environ;

namespace {

// Which switches the player stored before the run; none: a first run, which stores them on.
struct StoredSwitches {
    const char* name;
    std::optional<int> sound;
    std::optional<int> music;
    bool audible;
};

std::ostream& operator<<(std::ostream& out, const StoredSwitches& switches) {
    return out << switches.name;
}

// The game itself, offscreen, playing the shipped Level1 with its winning script onto SDL's disk
// audio driver, which writes what a sound card would have played into a file: 16-bit stereo at 44.1 kHz,
// at the pace of real time.
class PlayedLevelAudioTest : public ::testing::TestWithParam<StoredSwitches> {
protected:
    void SetUp() override { folder = Testing::makeTemporaryFolder("verkado-played-audio"); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void storeSwitches(const StoredSwitches& switches) {
        std::filesystem::create_directories(folder / "data");
        nlohmann::json preferences = nlohmann::json::object();
        for (const auto& [key, value] :
             {std::pair{"sound", switches.sound}, std::pair{"music", switches.music}}) {
            if (value) {
                preferences[key] = {{"type", "int"}, {"value", *value}};
            }
        }
        std::ofstream(folder / "data/preferences.json") << preferences.dump();
    }

    // Runs verkado to the level's end; its exit code.
    int playLevel() {
        const std::vector<std::string> arguments = {
            VERKADO_GAME, "--scene", "Level1", "--input", VERKADO_CONTENT_DIR "/levels/Level1/win.txt",
            "--data-dir", (folder / "data").string(),
            // The picture does not matter here and drawing it is most of the run's time.
            "--width", "72", "--height", "128"};
        std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk",
                                                "SDL_DISKAUDIOFILE=" + (folder / "out.raw").string()};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "SDL_VIDEODRIVER" && name != "SDL_AUDIODRIVER" && name != "SDL_DISKAUDIOFILE") {
                environment.push_back(variable);
            }
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (folder / "report.json").c_str(), O_WRONLY | O_CREAT,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, (folder / "log.txt").c_str(), O_WRONLY | O_CREAT, 0644);
        pid_t child = 0;
        const int failed = posix_spawn(&child, VERKADO_GAME, &files, nullptr, pointers(arguments).data(),
                                       pointers(environment).data());
        posix_spawn_file_actions_destroy(&files);
        if (failed != 0) {
            ADD_FAILURE() << "cannot start " << VERKADO_GAME << ": " << std::strerror(failed);
            return -1;
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string file(const char* name) const {
        auto text = Platform::readFile(folder / name);
        return text ? text.value() : std::string();
    }

    // Both channels, as written.
    std::vector<std::int16_t> samples() const {
        const std::string bytes = file("out.raw");
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    static int peakOf(const std::vector<std::int16_t>& samples) {
        int peak = 0;
        for (const std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }

    std::filesystem::path folder;

private:
    static std::vector<char*> pointers(const std::vector<std::string>& texts) {
        std::vector<char*> pointers;
        for (const std::string& text : texts) {
            pointers.push_back(const_cast<char*>(text.c_str()));
        }
        pointers.push_back(nullptr);
        return pointers;
    }
};

} // namespace

TEST_P(PlayedLevelAudioTest, TheWonLevelIsHeardUnlessItsSwitchesAreOff) {
    const StoredSwitches& switches = GetParam();
    storeSwitches(switches);
    ASSERT_EQ(playLevel(), 0) << file("log.txt");
    EXPECT_EQ(nlohmann::json::parse(file("report.json"), nullptr, false).value("result", ""), "won")
        << file("report.json");

    const std::vector<std::int16_t> output = samples();
    // Two channels at 44.1 kHz: the device really played for a while, the game did not go on silent.
    ASSERT_GT(output.size(), 2u * 44100u) << "the disk driver wrote too little:\n" << file("log.txt");
    if (switches.audible) {
        EXPECT_GT(peakOf(output), 1000) << "louder than -30 dBFS somewhere";
    } else {
        EXPECT_EQ(peakOf(output), 0) << "exact silence from start to end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, PlayedLevelAudioTest,
    ::testing::Values(StoredSwitches{"FirstRun", std::nullopt, std::nullopt, true},
                      StoredSwitches{"SoundAndMusicOff", 0, 0, false},
                      // The music and the ambiance follow the music switch.
                      StoredSwitches{"SoundOffMusicOn", 0, 1, true},
                      // The cars, the lights and the level's end follow the sound switch.
                      StoredSwitches{"SoundOnMusicOff", 1, 0, true}),
    [](const ::testing::TestParamInfo<StoredSwitches>& info) { return std::string(info.param.name); });
