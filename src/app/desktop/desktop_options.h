#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/common/run_defaults.h"
#include "platform/core/log.h"

namespace App {

// What the verkado executable was asked to do.
struct DesktopOptions {
    std::string scene = defaultScene; // a build-list name or index, or a scene file
    std::uint32_t seed = 1;           // the simulator's default too, so that a recording replays as it is
    std::string inputPath;            // an input script played into the game, or empty
    std::string recordPath;           // where the session's input goes as an input script, or empty
    std::string screenshotPath;       // a PNG written at the end of the run, or empty
    std::optional<long> frames;       // end the run after this many frames ...
    std::optional<double> seconds;    // ... or at this much game time
    int width = 540;                  // window size in screen units; portrait 9:16
    int height = 960;
    std::optional<int> launchAction; // start as a tap on the reminder at this position would
    bool showAdvertisement = false;  // ask for a rewarded video as soon as one is ready
    std::string showWindow;          // a window (window_shows.h) opened over the level, or empty
    // Samples per pixel of the game's picture, the quality setting: 0 (off), 2, 4 or 8; on from the
    // second picture (or the screenshot's) on. A device that offers fewer draws with as many as it has.
    int multisampling = 4;
    std::string contentFolder;
    std::string dataFolder;       // empty: the player's data folder
    std::string remoteConfigPath; // the published remote values; empty: the data folder's file
    // The least severe lines on standard error: a player sees what went wrong, not the game's chatter.
    Platform::LogLevel logLevel = Platform::LogLevel::Warning;
};

// Parses the command line and checks what it names (the scene, the --screenshot and --record files,
// VERKADO_LOG) before anything runs; on --help or a refusal, printed with the valid values, returns
// the exit code to leave with.
std::optional<int> parseDesktopOptions(int argc, char** argv, DesktopOptions& options);

} // namespace App
