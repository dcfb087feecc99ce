/*
 * Fills a SimOptions from the simulator's command line, or yields an exit code when the run should
 * not start. CLI11 writes values into the fields bound to them, so a flag left out keeps the
 * struct's default. Single values and flags that rule each other out are checked during the parse.
 * What depends on several options, the environment or the final content folder is checked after
 * it, inside the same try block, so that both kinds of refusal leave by one catch.
 */
#include "app/common/sim_options.h"

#include <cstdlib>

#include <CLI/CLI.hpp>

#include "app/common/log_level_option.h"
#include "app/common/option_refusal.h"
#include "app/common/output_file_check.h"
#include "app/common/scene_argument.h"
#include "app/common/shared_options.h"

namespace App {
namespace {

// The frame delta the simulator accepts: small enough for a fine replay, at most the engine's cap.
constexpr NumberRange frameDeltaRange = NumberRange::from(0.0001, 0.25, "seconds");
constexpr NumberRange campaignLevelsRange = NumberRange::from(1.0, 10000.0);

constexpr const char* footer =
    "An input script has one event a line, '<game seconds> <event>': press, release, back, start\n"
    "(starts the level as the goal screen's tap does), tap <x> <y> (a finger's tap at fractions 0..1 of\n"
    "the screen from its top left), or ad finish|skip|fail (how the next rewarded video ends); '#'\n"
    "starts a comment.";

} // namespace

// Expects options to arrive with its defaults. After an exit code it may be half filled, so only
// an empty result means it can be run.
std::optional<int> parseSimOptions(int argc, char** argv, SimOptions& options) {
    CLI::App cli{"verkado-sim: runs a scene of Verkado 3D headless and prints what happened as one JSON "
                 "object on standard output; log lines go to standard error"};
    cli.footer(footer);
    options.contentFolder = VERKADO_CONTENT_DIR;
    // The handle is kept because options.scene starts with a default: only count() can tell later
    // whether --scene was given.
    auto* scene = cli.add_option("--scene", options.scene, sceneHelp);
    addNumberOption(cli, "--seed", options.seed, seedRange, "seed of the random generator, default 1");
    auto* frames = addNumberOption(cli, "--frames", options.frames, runFramesRange, "frames to run");
    auto* seconds = addNumberOption(cli, "--seconds", options.seconds, runSecondsRange,
                                    "game time to run, default 60 (the run also ends with the level)");
    frames->excludes(seconds);
    addNumberOption(cli, "--delta", options.frameDelta, frameDeltaRange,
                    "frame delta, default 1/60 as the game plays");
    auto* input = cli.add_option("--input", options.inputPath, "input script: '<seconds> <event>' per line")
                      ->check(CLI::ExistingFile);
    auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                  "play the level with a look-ahead player instead of a script");
    autoplay->excludes(input);
    // Needing --autoplay, which excludes --input, also rules out recording a scripted run.
    cli.add_option("--record", options.recordPath, "write what --autoplay played as an input script")
        ->needs(autoplay);
    auto* campaign = addNumberOption(
        cli, "--campaign", options.campaign, campaignLevelsRange,
        "play this many levels in a row from the boot screen (or --scene) as a player would: the look-ahead "
        "player in each level, the result windows tapped through (claim, next level; on a crash the revive "
        "when offered, else restart); prints {\"levels\": [...], \"progress\"}");
    // This shuts out --record too, through its need of --autoplay; --seconds stays allowed.
    campaign->excludes(input)->excludes(autoplay)->excludes(frames);
    addNumberOption(cli, "--launch-action", options.launchAction, launchActionRange, launchActionHelp);
    cli.add_flag("--show-advertisement", options.showAdvertisement, showAdvertisementHelp);
    cli.add_option("--content", options.contentFolder, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option(
        "--data-dir", options.dataFolder,
        "persistent data folder, which keeps the saved progress from run to run (default: a temporary "
        "one, so every run starts from a fresh save)");
    cli.add_option("--remote-config", options.remoteConfigPath, remoteConfigHelp);
    cli.add_flag("--list", options.listBuildList, "print the build list as JSON and exit");
    cli.add_flag("--check", options.checkLevels,
                 "check the scene (every level of the build list without --scene) for authoring faults; "
                 "exits with 1 when it finds any");
    // Stays empty unless the flag is given, so that chooseLogLevel gets the flag, the environment
    // variable and the default apart.
    std::optional<Platform::LogLevel> logLevel;
    addLogLevelOption(cli, logLevel, options.logLevel);
    try {
        cli.parse(argc, argv);
        auto level = chooseLogLevel(logLevel, std::getenv(logLevelVariable), options.logLevel);
        refuseIfFailed(level);
        options.logLevel = level.value();
        // A plain --check must not check just the default scene: clearing the name asks for every
        // level, while --check --scene Level2 keeps Level2. This has to come before the scene
        // check below, which skips an empty name.
        if (options.checkLevels && scene->count() == 0) {
            options.scene.clear();
        }
        if (!options.listBuildList && !options.scene.empty()) {
            refuseIfFailed(checkSceneArgument(options.contentFolder, options.scene));
        }
        if (!options.recordPath.empty()) {
            refuseIfFailed(checkOutputFile("--record", options.recordPath));
        }
    } catch (const CLI::ParseError& e) {
        // --help also arrives here, as CLI11 throws for it; exit() prints the help or the error
        // and gives the matching code, 0 for help.
        return cli.exit(e);
    }
    return std::nullopt;
}

} // namespace App
