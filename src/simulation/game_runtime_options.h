#pragma once

#include <filesystem>
#include <functional>

#include "platform/runtime/runtime.h"

namespace Verkado {

// How the game reads a content folder: every component and data-asset type of the simulation and of
// the folders it builds on, with moreTypes (the app adds the consent screen's, which sits beside the
// simulation), the folder's project settings (build list, layer names, tags, physics) and every engine
// server, the interface's event system included. The game, its tools and the simulation's tests all run
// on this; a caller adds the clock, the data folder, a renderer or the sound device.
Platform::RuntimeOptions gameRuntimeOptions(std::filesystem::path contentFolder,
                                            std::function<void(Platform::ComponentRegistry&)> moreTypes = {});

} // namespace Verkado
