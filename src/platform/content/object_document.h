#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace Platform {

class ComponentRegistry;
struct ComponentType;

// A scene or template file after its structure has been checked: every node, component type and
// placement is known to be well formed; field values are read when the objects are built.
struct ComponentEntry {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    nlohmann::json fields = nlohmann::json::object(); // the entry without "type" and "enabled"
};

struct OverrideEntry {
    std::string path; // below the instance root; "." is the root itself
    std::vector<ComponentEntry> components;
};

struct ObjectNode {
    std::string name;         // empty on a template instance that keeps the template's name
    std::string templatePath; // set on a template instance
    std::optional<std::string> tag;
    std::optional<std::string> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::vector<ComponentEntry> components;
    std::vector<ObjectNode> children;
    std::vector<OverrideEntry> overrides;
};

// {"objects": [node, ...]}
Result<std::vector<ObjectNode>> parseSceneDocument(const nlohmann::json& document, const std::string& file,
                                                   const ComponentRegistry& registry);
// One node.
Result<ObjectNode> parseTemplateDocument(const nlohmann::json& document, const std::string& file,
                                         const ComponentRegistry& registry);

} // namespace Platform
