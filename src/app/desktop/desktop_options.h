#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App {

// What the verkado executable was asked to do.
struct DesktopOptions {
    std::string scene = "0";       // a build-list name or index, or a scene file
    std::uint32_t seed = 1;        // the simulator's default too, so that a recording replays as it is
    std::string inputPath;         // an input script played into the game, or empty
    std::string recordPath;        // where the session's input goes as an input script, or empty
    std::string screenshotPath;    // a PNG written at the end of the run, or empty
    std::optional<long> frames;    // end the run after this many frames ...
    std::optional<double> seconds; // ... or at this much game time
    int width = 540;               // window size in screen units; portrait 9:16
    int height = 960;
    std::string contentFolder;
    std::string dataFolder; // empty: the player's data folder
};

// Parses the command line; on --help or a bad flag returns the exit code to leave with.
std::optional<int> parseDesktopOptions(int argc, char** argv, DesktopOptions& options);

} // namespace App
