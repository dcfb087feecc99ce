/*
 * Fills a DesktopOptions from the command line of the windowed game, or yields an exit code when
 * it should not start. Values go into their bound fields during the parse, and flags left out keep
 * the struct's defaults. The log level, the scene and the output files are checked afterwards,
 * when the options they depend on are final. All of it happens before a window opens, so a
 * mistyped argument costs no played session.
 */
#include "app/desktop/desktop_options.h"

#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "app/common/log_level_option.h"
#include "app/common/option_refusal.h"
#include "app/common/output_file_check.h"
#include "app/common/scene_argument.h"
#include "app/common/shared_options.h"
#include "app/common/window_shows.h"

namespace App {
namespace {

constexpr NumberRange windowSideRange = NumberRange::from(64.0, 8192.0);

constexpr const char* footer =
    "Controls: hold the mouse button, a finger or the space bar to turn every light green; let go to turn\n"
    "them red. A tap on the goal screen starts the level. Escape is back. Leaving the window (minimising it, "
    "or\n"
    "another window taking the focus) sends the game to the background, which schedules its reminders.\n"
    "With no display, run with SDL_VIDEODRIVER=offscreen: frames then run back to back and the run\n"
    "stops at the level's end, after 60 s of game time, or at --frames or --at.";

} // namespace

std::optional<int> parseDesktopOptions(int argc, char** argv, DesktopOptions& options) {
    CLI::App cli{"verkado: plays Verkado 3D in a window"};
    cli.footer(footer);
    // Set before the parse, so that it holds unless --content replaces it.
    options.contentFolder = VERKADO_CONTENT_DIR;
    cli.add_option("--scene", options.scene, sceneHelp);
    addNumberOption(cli, "--seed", options.seed, seedRange, "seed of the random generator, default 1");
    cli.add_option("--input", options.inputPath,
                   "input script played into the game: '<seconds> <event>' per line")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", options.recordPath,
                   "write the session's input to this file as an input script");
    // The handles of --screenshot, --frames and --at are kept for their count(), which tells after
    // the parse whether each was given.
    auto* screenshot =
        cli.add_option("--screenshot", options.screenshotPath,
                       "at the end of the run (--frames or --at), save the screen to this .png file");
    auto* frames = addNumberOption(cli, "--frames", options.frames, runFramesRange,
                                   "end the run after this many frames");
    auto* seconds =
        addNumberOption(cli, "--at", options.seconds, runSecondsRange, "end the run at this much game time");
    frames->excludes(seconds);
    addNumberOption(cli, "--width", options.width, windowSideRange, "window width, default 540");
    addNumberOption(cli, "--height", options.height, windowSideRange, "window height, default 960");
    addNumberOption(cli, "--launch-action", options.launchAction, launchActionRange, launchActionHelp);
    cli.add_flag("--show-advertisement", options.showAdvertisement, showAdvertisementHelp);
    // The accepted names and the help text come from the same table, so a new row there reaches
    // both. The help grows as "goal, the level's goal screen; options, the options window; ...": a
    // space before the first entry, a semicolon before the others.
    std::vector<std::string> windows;
    std::string windowHelp = "open a window over the level for a look or a screenshot:";
    for (const WindowShow& show : windowShows()) {
        windowHelp += std::string(windows.empty() ? " " : "; ") + show.name + ", " + show.what;
        windows.emplace_back(show.name);
    }
    cli.add_option("--show", options.showWindow, windowHelp)->check(CLI::IsMember(windows));
    // A function instead of a bound field, because the valid values are a set and not a range. The
    // parse calls it only when the flag is given, so the default of 4 stands otherwise. The text
    // itself is compared: "4" matches, while "3", "04" and "4.0" fall through the loop to the
    // refusal.
    cli.add_option_function<std::string>(
           "--multisampling",
           [&options](const std::string& value) {
               for (const int samples : {0, 2, 4, 8}) {
                   if (value == std::to_string(samples)) {
                       options.multisampling = samples;
                       return;
                   }
               }
               refuseIfFailed(Platform::Status(
                   Platform::Error{"--multisampling must be one of 0, 2, 4, 8, not " + value}));
           },
           "samples per pixel that smooth the edges (the quality setting): 0 (off), 2, 4 or 8, default 4")
        ->type_name("SAMPLES");
    cli.add_option("--content", options.contentFolder, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", options.dataFolder,
                   "persistent data folder with the saved progress (default: the player's)");
    cli.add_option("--remote-config", options.remoteConfigPath, remoteConfigHelp);
    std::optional<Platform::LogLevel> logLevel;
    addLogLevelOption(cli, logLevel, options.logLevel);
    try {
        cli.parse(argc, argv);
        // A screenshot is taken at a chosen moment; without one the run would never end offscreen.
        if (screenshot->count() > 0 && frames->count() == 0 && seconds->count() == 0) {
            // Two needs() calls would demand both limits, which exclude each other, so this
            // either-or rule is tested by hand. Throwing CLI11's own error lets the catch below
            // report it like any other parse failure.
            throw CLI::RequiresError("--screenshot", "--frames or --at");
        }
        auto level = chooseLogLevel(logLevel, std::getenv(logLevelVariable), options.logLevel);
        refuseIfFailed(level);
        options.logLevel = level.value();
        // Must follow the parse, since --content may have changed the folder in which the scene is
        // looked up.
        refuseIfFailed(checkSceneArgument(options.contentFolder, options.scene));
        // The picture and the recording are written only once play has ended; checking their paths
        // now keeps a bad one from surfacing after the whole session.
        if (!options.screenshotPath.empty()) {
            refuseIfFailed(checkOutputFile("--screenshot", options.screenshotPath, ".png"));
        }
        if (!options.recordPath.empty()) {
            refuseIfFailed(checkOutputFile("--record", options.recordPath));
        }
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Empty means go on and play; even --help returns a code, 0, through the catch above.
    return std::nullopt;
}

} // namespace App
