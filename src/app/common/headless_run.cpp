/*
 * Plays a scene without a display and turns the run into JSON. runHeadless loads the input script,
 * settles the data folder, creates a runtime on a virtual clock and installs one of three drivers:
 * the campaign player, the look-ahead player or the script. It then advances the clock and runs
 * frames until the level or campaign ends, a limit is reached or a stop is requested.
 */
#include "app/common/headless_run.h"

#include <filesystem>

#include "app/common/campaign_player.h"
#include "app/common/campaign_record.h"
#include "app/common/game_runtime.h"
#include "app/common/input_script.h"
#include "app/common/level_outcome.h"
#include "app/common/log_tally.h"
#include "app/common/look_ahead_player.h"
#include "app/common/run_defaults.h"
#include "app/common/run_report.h"
#include "app/common/scratch_folder.h"
#include "app/common/service_stand_ins.h"
#include "app/common/stop_signals.h"
#include "platform/content/project_settings.h"
#include "platform/core/clock_source.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/sdk/json_file_remote_config.h"

namespace App {

Platform::Result<nlohmann::ordered_json> describeBuildList(const std::string& contentFolder) {
    auto settings = Platform::loadProjectSettings(contentFolder);
    if (!settings) {
        return settings.error();
    }
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < settings.value().scenes.size(); ++i) {
        const auto& entry = settings.value().scenes[i];
        scenes.push_back({{"index", i}, {"name", entry.name}, {"path", entry.path}});
    }
    return nlohmann::ordered_json{{"scenes", scenes}};
}

Platform::Result<InputScript> loadSessionScript(const std::string& path) {
    if (path.empty()) {
        return InputScript{};
    }
    // A script may use only the parser's own event names and those in this set. ScriptedInput
    // passes over an event without a handler silently, so a name added here needs a handler in
    // runHeadless too.
    std::set<std::string> events = advertisementEvents();
    events.insert(levelStartEvent);
    return loadInputScript(path, events);
}

Platform::Result<nlohmann::ordered_json> runHeadless(const SimOptions& options,
                                                     const std::function<void()>& afterEachFrame) {
    // Lives for the whole run, since describeRun reads it at the end.
    LogTally log;
    // The script is parsed for campaign and autoplay runs as well, so a bad one fails them
    // although they do not play it.
    auto loaded = loadSessionScript(options.inputPath);
    if (!loaded) {
        return loaded.error();
    }
    InputScript script = std::move(loaded.value());

    // Declared before the runtime and so destroyed after it: the scratch folder still exists while
    // the runtime shuts down.
    std::unique_ptr<ScratchFolder> scratch;
    auto dataFolder = runDataFolder(options.dataFolder, scratch);
    if (!dataFolder) {
        return dataFolder.error();
    }
    forgetReadProgress();
    const Platform::ScopedRemoteConfigConnector remoteValues(
        Platform::JsonFileRemoteConfig::connector(options.remoteConfigPath));
    Platform::VirtualClock clock;
    auto created = Platform::Runtime::create(
        replayableGameRuntime(clock, options.seed, options.contentFolder, dataFolder.value()));
    if (!created) {
        return created.error();
    }
    Platform::Runtime& runtime = *created.value();
    Platform::Engine& engine = runtime.engine();
    const LookAheadPlayer* player = nullptr;
    std::optional<CampaignRecord> campaign;
    if (options.campaign) {
        engine.install(std::make_unique<CampaignPlayer>());
        campaign.emplace(*options.campaign);
    } else if (options.autoplay) {
        player = &engine.install(std::make_unique<LookAheadPlayer>());
    } else {
        auto& scripted = engine.install(std::make_unique<ScriptedInput>(std::move(script), engine.screen()));
        scripted.on(levelStartEvent, [] {
            if (!startLevel()) {
                Platform::Log::warning(std::string(levelStartEvent) + ": the scene has no level to start");
            }
        });
        handleAdvertisementEvents(scripted);
    }
    launchFromNotification(options.launchAction);
    if (options.showAdvertisement) {
        requestAdvertisementWhenReady();
    }

    if (Platform::Status status = runtime.loadScene(options.scene); !status.ok()) {
        return status.error();
    }

    // A level's end ends the run: from then on nothing the script does can change its result. A
    // campaign ends once it has left its last level.
    const double seconds =
        options.seconds.value_or(campaign ? campaignSecondsPerLevel * *options.campaign : defaultRunSeconds);
    long frames = 0;
    std::optional<LevelOutcome> outcome = readLevelOutcome();
    auto finished = [&] { return campaign ? campaign->done() : outcome && outcome->ended(); };
    // With a frame limit the time limit is not looked at. The 1e-9 absorbs rounding in game time:
    // 0.1 added ten times gives 0.9999999999999999, which would otherwise let an eleventh frame
    // run against a limit of 1 second.
    while ((options.frames ? frames < *options.frames : engine.time().time() + 1e-9 < seconds) &&
           !finished() && !stopRequested()) {
        // The clock moves only here, by the same amount each time, so game time does not depend on
        // how fast the machine is.
        clock.advance(options.frameDelta);
        runtime.runFrame();
        ++frames;
        if (afterEachFrame) {
            afterEachFrame();
        }
        if (campaign) {
            campaign->afterFrame(engine.time().time());
        }
        outcome = readLevelOutcome();
    }
    // A stop gives an error even when the level ended in the same frame, and no recording is
    // written.
    if (stopRequested()) {
        return Platform::Error{describeStop() + " after " + std::to_string(frames) + " frames"};
    }

    // Only the autoplay branch sets player, so other runs ignore recordPath. A recording that
    // cannot be written fails the run.
    if (player != nullptr && !options.recordPath.empty()) {
        const std::string header = "Played by verkado-sim --autoplay on " + options.scene + " with seed " +
                                   std::to_string(options.seed) + ": " +
                                   (outcome ? outcome->result : std::string("no level")) + ".";
        if (Platform::Status status =
                Platform::writeFileAtomic(options.recordPath, formatPlayedScript(player->played(), header));
            !status.ok()) {
            return status.error();
        }
    }
    nlohmann::ordered_json report = describeRun(engine, options.seed, frames, log);
    // A campaign takes only the progress from the common report; finish adds the level still open
    // when a limit ended the run.
    if (campaign) {
        return nlohmann::ordered_json{{"levels", campaign->finish(engine.time().time())},
                                      {"progress", report["progress"]}};
    }
    return report;
}

} // namespace App
