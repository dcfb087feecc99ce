#include "services/game_parameters.h"

#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "progress/scene_loader.h"

namespace Backend {

std::string GameParameters::GetLevelNameID(int nPlayThoughs, const std::string& location) const {
    if (nPlayThoughs > 0) {
        if (!m_addLevelNameID.empty()) {
            const long long count = static_cast<long long>(m_addLevelNameID.size());
            const long long turn =
                static_cast<long long>(Verkado::SceneLoader::CurrentLevelIndex()) +
                static_cast<long long>(nPlayThoughs - 1) * Verkado::SceneLoader::TotalScenes();
            // A scene outside the build list has level index -1: keep the index within the list.
            return m_addLevelNameID[static_cast<std::size_t>(((turn % count) + count) % count)];
        }
        Platform::Log::error("GameParameters: m_addLevelNameID holds no city name for replayed levels; "
                             "the level's location is shown instead");
    }
    return LocalizationManager::GetMessage(location);
}

} // namespace Backend
