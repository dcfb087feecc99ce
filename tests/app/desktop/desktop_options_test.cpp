#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/desktop_options.h"

using App::DesktopOptions;

namespace {

std::optional<int> parse(std::vector<std::string> arguments, DesktopOptions& options) {
    arguments.insert(arguments.begin(), "verkado");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return App::parseDesktopOptions(static_cast<int>(argv.size()), argv.data(), options);
}

} // namespace

TEST(DesktopOptionsTest, AScreenshotIsTakenAtAChosenFrameOrMoment) {
    DesktopOptions options;
    ASSERT_EQ(parse({"--scene", "Level2", "--seed", "7", "--screenshot", "shot.png", "--at", "4.5", "--width",
                     "1080", "--height", "1920"},
                    options),
              std::nullopt);
    EXPECT_EQ(options.scene, "Level2");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_EQ(options.seconds, 4.5);
    EXPECT_FALSE(options.frames);
    EXPECT_EQ(options.width, 1080);

    DesktopOptions defaults;
    ASSERT_EQ(parse({}, defaults), std::nullopt);
    EXPECT_EQ(defaults.width * 16, defaults.height * 9); // portrait 9:16
    EXPECT_TRUE(defaults.dataFolder.empty());
}

TEST(DesktopOptionsTest, ContradictoryOrIncompleteRequestsAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--screenshot", "shot.png"}, // when?
        {"--frames", "10", "--at", "2"},    {"--frames", "0"}, {"--at", "-1"}, {"--width", "10"},
        {"--input", "/no/such/script.txt"}, {"--unknown"},
    };
    for (const auto& arguments : refused) {
        DesktopOptions options;
        const auto exitCode = parse(arguments, options);
        ASSERT_TRUE(exitCode.has_value()) << arguments[0];
        EXPECT_NE(*exitCode, 0) << arguments[0];
    }
}
