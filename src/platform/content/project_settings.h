#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/core/result.h"
#include "platform/core/scene_manager.h"

namespace Platform {

class ContentLibrary;
class Engine;

// content/project.json: the build list (boot scene first, then the levels in play order), the
// names of the 32 layers, the tags objects may carry, and the physics section as written (the
// physics module reads it).
struct ProjectSettings {
    static constexpr const char* fileName = "project.json";

    std::vector<BuildListEntry> scenes;
    std::array<std::string, LayerNames::count> layers{"Default"}; // "" for an unnamed layer
    std::vector<std::string> tags;
    nlohmann::json physics; // null when the file has no physics section
};

// Reads and checks project.json of a content folder; every scene file of the build list must exist.
Result<ProjectSettings> loadProjectSettings(const std::filesystem::path& contentFolder);

// The build list into the scene manager, the layer names into the engine, the tags into the content.
void applyProjectSettings(const ProjectSettings& settings, Engine& engine, ContentLibrary& content);

} // namespace Platform
