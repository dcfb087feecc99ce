/*
 * Checks how command-line arguments become desktop options, and what the parser says when it
 * refuses them or prints help. Arguments go through one helper that runs the app's parser and
 * returns an optional exit code with the error text. No exit code means the program may go on, a
 * non-zero one is a refusal and zero is the help. Refusals are compared by fragments of their
 * message, some of which hold paths in a temporary folder made for the test.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/desktop_options.h"
#include "support/command_line.h"
#include "support/test_engine.h"

using App::DesktopOptions;

namespace {

// Fills the caller's options in place, so each call in these tests gets a fresh object and sees
// only its own arguments on top of the defaults.
Testing::ParsedCommandLine parse(std::vector<std::string> arguments, DesktopOptions& options) {
    return Testing::parseCommandLine(App::parseDesktopOptions, std::move(arguments), options);
}

} // namespace

TEST(DesktopOptionsTest, AScreenshotIsTakenAtAChosenFrameOrMoment) {
    DesktopOptions options;
    // Asserted rather than expected, because the values below mean nothing once parsing has asked
    // the program to end.
    ASSERT_EQ(parse({"--scene", "Level2", "--seed", "7", "--screenshot", "shot.png", "--at", "4.5", "--width",
                     "1080", "--height", "1920", "--remote-config", "counts.json"},
                    options)
                  .exitCode,
              std::nullopt);
    EXPECT_EQ(options.scene, "Level2");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_EQ(options.seconds, 4.5);
    // --at sets only the seconds; the frame count stays unset, as the two options exclude each
    // other.
    EXPECT_FALSE(options.frames);
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.remoteConfigPath, "counts.json");

    DesktopOptions defaults;
    ASSERT_EQ(parse({}, defaults).exitCode, std::nullopt);
    // Cross-multiplied so that integer division can't round a wrong shape into a match: 1080 x
    // 1920, for example, gives 17280 on both sides.
    EXPECT_EQ(defaults.width * 16, defaults.height * 9); // portrait 9:16
    EXPECT_TRUE(defaults.dataFolder.empty());
    EXPECT_TRUE(defaults.remoteConfigPath.empty());            // the data folder's remote_config.json
    EXPECT_EQ(defaults.logLevel, Platform::LogLevel::Warning); // a player sees problems, not chatter
    EXPECT_EQ(defaults.multisampling, 4);                      // smooth edges unless asked otherwise
}

// Every refusal says what would have been accepted, before anything runs.
TEST(DesktopOptionsTest, RefusalsNameTheValidValues) {
    const auto folder = Testing::makeTemporaryFolder("verkado-options");
    // A folder with a .png name gets past the extension rule, so its refusal has to come from its
    // being a folder.
    std::filesystem::create_directory(folder / "shots.png");
    const std::string missingFolder = (folder / "no-such-folder").string();
    // Each message is a fragment to be found in the error text, so "not 9999" also matches the
    // twenty-digit number, which is too large for 64 bits. The screenshot cases about paths and
    // formats also pass --at, or the lack of a moment could be the reason for refusal instead.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--width", "abc"}, "--width must be a whole number from 64 to 8192, not abc"},
        {{"--height", "9000"}, "--height must be a whole number from 64 to 8192, not 9000"},
        {{"--frames", "2.5"}, "--frames must be a whole number from 1 to 100000000, not 2.5"},
        {{"--frames", "99999999999999999999"},
         "--frames must be a whole number from 1 to 100000000, not 9999"},
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 4294967295, not -1"},
        {{"--at", "nan"}, "--at must be a number of seconds more than 0 and up to 1000000, not nan"},
        {{"--at", "inf"}, "up to 1000000, not inf"},
        {{"--at", "0"}, "more than 0 and up to 1000000, not 0"},
        {{"--at", "3s"}, "--at must be a number of seconds"},
        // The build list grows with the levels: its first names stand for it.
        {{"--scene", "level1"}, "--scene must be a build-list name (Boot, Level1, Level2, Level3, Level4"},
        {{"--scene", "level1"}, "or a .json scene file relative to the content folder, not level1"},
        {{"--scene", "scenes/Nowhere.json"},
         "--scene scenes/Nowhere.json: no such file in the content folder"},
        {{"--log-level", "loud"}, "--log-level must be one of error, warning, info, debug, not loud"},
        {{"--multisampling", "3"}, "--multisampling must be one of 0, 2, 4, 8, not 3"},
        {{"--screenshot", "shot.jpg", "--at", "1"},
         "--screenshot shot.jpg: the format follows the extension, "
         "and the only one supported is .png"},
        {{"--screenshot", missingFolder + "/shot.png", "--at", "1"}, "there is no folder " + missingFolder},
        {{"--screenshot", (folder / "shots.png").string(), "--at", "1"}, "that is a folder"},
        {{"--record", missingFolder + "/session.txt"},
         "--record " + missingFolder +
             "/session.txt: there is no "
             "folder"},
        {{"--screenshot", "shot.png"}, "--screenshot requires --frames or --at"},
        {{"--frames", "10", "--at", "2"}, "--frames excludes --at"},
        {{"--input", "/no/such/script.txt"}, "/no/such/script.txt"},
        {{"--unknown"}, "--unknown"},
    };
    for (const auto& c : cases) {
        DesktopOptions options;
        const Testing::ParsedCommandLine parsed = parse(c.arguments, options);
        // Must hold before the exit code is dereferenced on the next line.
        ASSERT_TRUE(parsed.exitCode.has_value()) << c.message;
        EXPECT_NE(*parsed.exitCode, 0) << c.message;
        EXPECT_NE(parsed.errors.find(c.message), std::string::npos) << parsed.errors;
    }
    std::filesystem::remove_all(folder);
}

TEST(DesktopOptionsTest, TheHelpNamesTheControlsAndWhereSceneFilesAre) {
    DesktopOptions options;
    // Help is read from standard output, not from the parsed errors, so the capture has to start
    // before the parse and be collected after it.
    testing::internal::CaptureStdout();
    const Testing::ParsedCommandLine parsed = parse({"--help"}, options);
    const std::string help = testing::internal::GetCapturedStdout();
    // Zero, not empty: help ends the program, but as a success.
    EXPECT_EQ(parsed.exitCode, 0);
    for (const char* text : {"hold the mouse button, a finger or the space bar", "Escape is back",
                             "relative to the content folder", "SDL_VIDEODRIVER=offscreen"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}
