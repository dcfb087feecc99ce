#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/common/run_defaults.h"
#include "platform/core/log.h"

namespace App {

// What verkado-sim was asked to do.
struct SimOptions {
    std::string scene = defaultScene; // a build-list name or index, or a scene file
    std::uint32_t seed = 1;
    std::optional<long> frames;    // stop after this many frames ...
    std::optional<double> seconds; // ... or this much game time; neither: 60 s of game time
    double frameDelta = defaultFrameDelta;
    std::string inputPath;  // an input script, or empty
    bool autoplay = false;  // a look-ahead player plays instead of a script
    std::string recordPath; // where the autoplayed input goes as a script, or empty
    std::string contentFolder;
    std::string dataFolder;          // empty: a fresh temporary folder, so runs never touch a player's save
    std::string remoteConfigPath;    // the published remote values; empty: the data folder's file
    std::optional<int> launchAction; // start as a tap on the reminder at this position would
    bool showAdvertisement = false;  // ask for a rewarded video as soon as one is ready
    std::optional<int> campaign;     // play this many levels in a row from options.scene
    bool listBuildList = false;
    bool checkLevels = false; // check options.scene for authoring faults; every level when it is empty
    Platform::LogLevel logLevel = Platform::LogLevel::Plain; // the least severe lines on standard error
};

// Parses the command line and checks what it names (the scene, the --record folder, VERKADO_LOG) before
// anything runs; on --help or a refusal, printed with the valid values, returns the exit code to leave
// with.
std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& options);

} // namespace App
