#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/content/project_settings.h"

namespace LevelTesting {

// The levels of the shipped build list in play order (scene 0, the boot screen, left out); empty when
// the project cannot be read, which the tests over them then report as no instances.
inline std::vector<std::string> shippedLevels() {
    std::vector<std::string> levels;
    auto settings = Platform::loadProjectSettings(VERKADO_CONTENT_DIR);
    if (settings) {
        for (std::size_t i = 1; i < settings.value().scenes.size(); ++i) {
            levels.push_back(settings.value().scenes[i].name);
        }
    }
    return levels;
}

} // namespace LevelTesting
