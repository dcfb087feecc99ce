#include "app/desktop/desktop_options.h"

#include <CLI/CLI.hpp>

namespace App {

std::optional<int> parseDesktopOptions(int argc, char** argv, DesktopOptions& options) {
    CLI::App cli{"verkado: plays Verkado 3D in a window"};
    options.contentFolder = VERKADO_CONTENT_DIR;
    cli.add_option("--scene", options.scene, "build-list name or index, or a scene file")
        ->capture_default_str();
    cli.add_option("--seed", options.seed, "seed of the random generator")->capture_default_str();
    cli.add_option("--input", options.inputPath,
                   "input script played into the game: '<seconds> <event>' per line")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", options.recordPath,
                   "write the session's input to this file as an input script");
    auto* screenshot = cli.add_option("--screenshot", options.screenshotPath,
                                      "at the end of the run, save the screen as a PNG");
    auto* frames = cli.add_option("--frames", options.frames, "end the run after this many frames")
                       ->check(CLI::PositiveNumber);
    auto* seconds = cli.add_option("--at", options.seconds, "end the run at this many seconds of game time")
                        ->check(CLI::PositiveNumber);
    frames->excludes(seconds);
    cli.add_option("--width", options.width, "window width")
        ->check(CLI::Range(64, 8192))
        ->capture_default_str();
    cli.add_option("--height", options.height, "window height")
        ->check(CLI::Range(64, 8192))
        ->capture_default_str();
    cli.add_option("--content", options.contentFolder, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", options.dataFolder, "persistent data folder (default: the player's)");
    try {
        cli.parse(argc, argv);
        // A screenshot is taken at a chosen moment; without one the run would never end offscreen.
        if (screenshot->count() > 0 && frames->count() == 0 && seconds->count() == 0) {
            throw CLI::RequiresError("--screenshot", "--frames or --at");
        }
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

} // namespace App
