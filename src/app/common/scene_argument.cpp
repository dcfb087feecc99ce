/*
 * Accepts a scene found in the project's build list, or failing that a .json file under the
 * content folder, and otherwise returns an error that says why.
 */
#include "app/common/scene_argument.h"

#include "platform/content/json_file.h"
#include "platform/content/project_settings.h"
#include "platform/core/scene_manager.h"

namespace App {

Platform::Status checkSceneArgument(const std::filesystem::path& contentFolder, const std::string& scene) {
    auto settings = Platform::loadProjectSettings(contentFolder);
    if (!settings) {
        return settings.error();
    }
    // The build list is tried first, so a match there is accepted without looking for a file.
    const std::vector<Platform::BuildListEntry>& buildList = settings.value().scenes;
    if (Platform::findInBuildList(buildList, scene)) {
        return Platform::Status::success();
    }
    if (!scene.ends_with(".json")) {
        return Platform::Error{"--scene must be " + Platform::describeSceneChoices(buildList) + ", not " +
                               scene};
    }
    // The path is normalised before it is joined to the content folder, and a refusal keeps the
    // normaliser's reason.
    auto file = Platform::normaliseContentPath(scene);
    if (!file) {
        return Platform::Error{"--scene " + scene + ": " + file.error().message};
    }
    // With an error code, a failed query counts as no such file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(contentFolder / file.value(), ec)) {
        return Platform::Error{"--scene " + scene + ": no such file in the content folder " +
                               contentFolder.string() + " (scene files are relative to it)"};
    }
    return Platform::Status::success();
}

} // namespace App
