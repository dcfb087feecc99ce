#include "app/common/sim_options.h"

#include <CLI/CLI.hpp>

namespace App {

std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& options) {
    CLI::App cli{"verkado-sim: runs a scene of Verkado 3D headless and prints what happened as JSON"};
    options.contentFolder = VERKADO_CONTENT_DIR;
    cli.add_option("--scene", options.scene, "build-list name or index, or a scene file")
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "seed of the random generator")->capture_default_str();
    auto* frames = cli.add_option("--frames", options.frames, "frames to run")->check(CLI::PositiveNumber);
    auto* seconds = cli.add_option("--seconds", options.seconds, "seconds of game time to run")
                        ->check(CLI::PositiveNumber);
    frames->excludes(seconds);
    cli.add_option("--delta", options.frameDelta, "frame delta in seconds")
        ->check(CLI::Range(0.0001, 0.25))
        ->capture_default_str();
    auto* input = cli.add_option("--input", options.inputPath, "input script: '<seconds> <event>' per line")
                      ->check(CLI::ExistingFile);
    auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                  "play the level with a look-ahead player instead of a script");
    autoplay->excludes(input);
    cli.add_option("--record", options.recordPath, "write what --autoplay played as an input script")
        ->needs(autoplay);
    cli.add_option("--content", options.contentFolder, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", options.dataFolder, "persistent data folder (default: a temporary one)");
    cli.add_flag("--list", options.listBuildList, "print the build list as JSON and exit");
    cli.add_flag("--check", options.checkLevels,
                 "check the scene (every level of the build list without --scene) for authoring faults; "
                 "exits with 1 when it finds any");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (options.checkLevels && cli.count("--scene") == 0) {
        options.scene.clear();
    }
    return std::nullopt;
}

} // namespace App
