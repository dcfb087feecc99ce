/*
 * Passes argument lists to parseSimOptions and checks the options it fills in. An empty result
 * means the arguments were accepted, a number that they were refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/common/sim_options.h"

using namespace App;

namespace {

std::optional<int> parse(std::vector<std::string> arguments, SimOptions& options) {
    // The program name takes the first place, as in a real argv. It is inserted before any pointer
    // is taken, since inserting moves the strings.
    arguments.insert(arguments.begin(), "verkado-sim");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    return parseSimOptions(static_cast<int>(argv.size()), argv.data(), options);
}

} // namespace

TEST(SimOptionsTest, CheckAndAutoplayOptions) {
    SimOptions all;
    EXPECT_FALSE(parse({"--check"}, all));
    EXPECT_TRUE(all.checkLevels);
    EXPECT_TRUE(all.scene.empty()); // every level

    SimOptions one;
    EXPECT_FALSE(parse({"--check", "--scene", "Level2"}, one));
    EXPECT_EQ(one.scene, "Level2");

    SimOptions recorded;
    EXPECT_FALSE(parse({"--scene", "Level1", "--autoplay", "--record", "win.txt"}, recorded));
    EXPECT_TRUE(recorded.autoplay);
    EXPECT_EQ(recorded.recordPath, "win.txt");

    // Each case has its own SimOptions, so no earlier flag affects it.
    SimOptions bad;
    EXPECT_TRUE(parse({"--record", "win.txt"}, bad)) << "--record needs --autoplay";
    EXPECT_TRUE(parse({"--autoplay", "--input", VERKADO_CONTENT_DIR "/levels/Level1/win.txt"}, bad))
        << "--autoplay plays instead of a script";
}
