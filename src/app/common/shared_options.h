#pragma once

#include <cstdint>
#include <limits>

#include "app/common/number_option.h"

namespace App {

// What the command lines of both programs share, so that a flag means and accepts the same in each.

inline constexpr NumberRange seedRange =
    NumberRange::from(0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
// Far past any soak: a longer run is a typo, and the run would never end.
inline constexpr NumberRange runFramesRange = NumberRange::from(1.0, 100'000'000.0);
inline constexpr NumberRange runSecondsRange = NumberRange::moreThan(0.0, 1'000'000.0, "seconds");

inline constexpr const char* sceneHelp =
    "a build-list name (Level2) or index, or a .json scene file relative to the content folder; "
    "without one the boot scene (index 0), which opens the level the saved progress has reached";

inline constexpr const char* remoteConfigHelp =
    "JSON file of published remote-configuration values, {\"key\": value, ...}, read at every fetch "
    "(default: remote_config.json in the data folder)";

} // namespace App
