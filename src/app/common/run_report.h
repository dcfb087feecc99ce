#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Platform {
class Engine;
}

namespace App {

class LogTally;

// What a run of a scene came to, as both executables report it:
//   {"scene", "seed", "result": "won"|"lost"|"running", "score", "needed", "crashes", "game_seconds",
//    "frames", "cars_spawned", "physics_steps", "objects", "warnings", "errors"}
// The level fields are null for a scene without a level.
nlohmann::ordered_json describeRun(Platform::Engine& engine, std::uint32_t seed, long frames,
                                   const LogTally& log);

} // namespace App
