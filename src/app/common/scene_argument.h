#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/scene_manager.h"

namespace App {

// What a run may be asked to play, as a refusal lists it: "a build-list name (Boot, Level1, ...), an
// index from 0 to 4 or a .json scene file relative to the content folder".
std::string describeSceneChoices(const std::vector<Platform::BuildListEntry>& buildList);

// Checks --scene against the content folder before a run starts, so that a typo fails at once with
// the valid names rather than after a window has opened. A .json file must exist in the folder.
Platform::Status checkSceneArgument(const std::filesystem::path& contentFolder, const std::string& scene);

} // namespace App
