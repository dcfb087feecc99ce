#include "app/common/scene_argument.h"

#include "platform/content/json_file.h"
#include "platform/content/project_settings.h"

namespace App {

std::string describeSceneChoices(const std::vector<Platform::BuildListEntry>& buildList) {
    if (buildList.empty()) {
        return "a .json scene file relative to the content folder (the build list is empty)";
    }
    std::string names;
    for (const Platform::BuildListEntry& entry : buildList) {
        names += (names.empty() ? "" : ", ") + entry.name;
    }
    return "a build-list name (" + names + "), an index from 0 to " + std::to_string(buildList.size() - 1) +
           " or a .json scene file relative to the content folder";
}

Platform::Status checkSceneArgument(const std::filesystem::path& contentFolder, const std::string& scene) {
    auto settings = Platform::loadProjectSettings(contentFolder);
    if (!settings) {
        return settings.error();
    }
    const std::vector<Platform::BuildListEntry>& buildList = settings.value().scenes;
    if (Platform::findInBuildList(buildList, scene)) {
        return Platform::Status::success();
    }
    if (!scene.ends_with(".json")) {
        return Platform::Error{"--scene must be " + describeSceneChoices(buildList) + ", not " + scene};
    }
    auto file = Platform::normaliseContentPath(scene);
    if (!file) {
        return Platform::Error{"--scene " + scene + ": " + file.error().message};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentFolder / file.value(), ec)) {
        return Platform::Error{"--scene " + scene + ": no such file in the content folder " +
                               contentFolder.string() + " (scene files are relative to it)"};
    }
    return Platform::Status::success();
}

} // namespace App
