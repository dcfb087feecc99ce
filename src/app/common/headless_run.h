#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/common/input_script.h"
#include "app/common/sim_options.h"
#include "platform/core/result.h"

namespace App {

// The input script's event that starts the level, as the goal screen's tap does.
inline constexpr const char* levelStartEvent = "start";

// The input script of a session, which may start the level; an empty path gives an empty script.
Platform::Result<InputScript> loadSessionScript(const std::string& path);

// Runs a scene headless on a virtual clock, as fast as the machine allows, and reports what
// happened as one JSON object:
//   {"scene", "level_index", "seed", "result": "won"|"lost"|"running", "score", "needed", "crashes",
//    "game_seconds", "frames", "cars_spawned", "physics_steps", "objects", "warnings", "errors",
//    "progress": {"last_unlocked", "coins", "keys", "play_throughs"}}
// The fields are those of describeRun (run_report.h). The run stops at the level's end or at the
// frame or time limit, whichever comes first. Same options, same report. A stop signal
// (stop_signals.h) ends it early with an error instead. The run reads the saved progress afresh from
// its data folder, as a new process would; without options.dataFolder it keeps its data in a scratch
// folder that is gone when this returns, so it starts from a fresh save. afterEachFrame, when given,
// runs after every frame: a watch on the running world.
Platform::Result<nlohmann::ordered_json> runHeadless(const SimOptions& options,
                                                     const std::function<void()>& afterEachFrame = {});

// The build list of the content folder as JSON: {"scenes": [{"index", "name", "path"}, ...]}.
Platform::Result<nlohmann::ordered_json> describeBuildList(const std::string& contentFolder);

} // namespace App
