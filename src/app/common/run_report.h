#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {
class Engine;
}

namespace App {

class LogTally;

// What a run of a scene came to, as both executables report it:
//   {"scene", "level_index", "seed", "result": "won"|"lost"|"running", "score", "needed", "crashes",
//    "game_seconds", "frames", "cars_spawned", "physics_steps", "objects", "warnings", "errors",
//    "progress": {"last_unlocked", "coins", "keys", "play_throughs"}}
// The level fields are null for a scene without a level, level_index for a scene outside the build
// list (the boot scene's is -1). The progress is the store's at the end, as the run saved it (the level
// index the boot screen would open, coins, keys held, play-throughs), null when the run never read it.
nlohmann::ordered_json describeRun(Platform::Engine& engine, std::uint32_t seed, long frames,
                                   const LogTally& log);

// A report as the programs print it: one line of JSON. Its texts may quote a broken file's raw bytes
// (a parse error in a level check); invalid UTF-8 is replaced with U+FFFD, so printing never throws.
std::string formatReport(const nlohmann::ordered_json& report);

} // namespace App
