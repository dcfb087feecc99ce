#pragma once

#include <filesystem>
#include <string>

#include "platform/core/result.h"

namespace App {

// Checks --scene against the content folder before a run starts, so that a typo fails at once with
// the valid names rather than after a window has opened. A .json file must exist in the folder.
Platform::Status checkSceneArgument(const std::filesystem::path& contentFolder, const std::string& scene);

} // namespace App
