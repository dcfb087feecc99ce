#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/sim_options.h"
#include "platform/core/result.h"

namespace App {

// Authoring faults of a level scene that the game logs or silently depends on. Each problem names the
// object it is about:
// - the scene does not load, logs an error while it loads or in its first frames, or has no level
//   controller with its level data;
// - a lane without its spline (or, pointing at a child, without the child); a spline lane so short that
//   a car at the level's speed outruns its waypoint and turns back;
// - a lane-check sphere at its lane's own origin;
// - a lane whose cars never leave the level (no "RoadEnd" volume at its start and one further on, or
//   more than two on its way, since the second one taken removes the car), a lane spawning on its own
//   whose cars never leave a "LaneFullChecker" (it would spawn once), a counting lane without exactly
//   one "NearEnd" volume before its end;
// - a traffic light near no lane, without its stop position, or without a stop collider cars can see;
// - a crosswalk collider without its CrossWalk component;
// - not exactly one sound director, or a clip slot of it without a clip (a slot naming a sound file
//   that does not exist stops the scene from loading).
struct LevelCheck {
    std::string scene;
    std::vector<std::string> problems;
};

// Checks one scene of the content folder: a build-list name or index, or a scene file.
LevelCheck checkLevel(const SimOptions& options, const std::string& scene);

// Checks options.scene, or every level of the build list when it is empty:
//   {"levels": [{"scene", "problems": [...]}, ...], "problems": <count>}
// Fails only when the project settings cannot be read.
Platform::Result<nlohmann::ordered_json> checkLevels(const SimOptions& options);

} // namespace App
