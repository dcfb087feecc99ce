#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/field_context.h"
#include "platform/content/object_document.h"
#include "platform/core/result.h"

namespace Platform {

class ContentLibrary;
class SceneObject;
class World;

// Builds the objects of one scene or template file as detached trees, then binds the file's object
// references once every object exists. Whatever it built and did not hand over is destroyed with it,
// so a file that fails halfway leaves nothing behind.
class TreeBuilder : public FieldReadContext {
public:
    TreeBuilder(ContentLibrary& content, World& world, std::string file);
    ~TreeBuilder() override;
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    Status addRoot(const ObjectNode& node);
    Status resolveReferences();
    std::vector<SceneObject*> release();

    ContentLibrary& content() override { return content_; }
    World& world() override { return world_; }
    Status resolveLater(std::string path, std::function<Status(SceneObject&)> bind) override;

private:
    struct PendingReference {
        std::string where; // "Lanes/Lane1: Path.m_target"
        std::string path;
        std::function<Status(SceneObject&)> bind;
    };

    Status build(const ObjectNode& node, SceneObject* parent);
    Result<SceneObject*> makeObject(const ObjectNode& node, SceneObject* parent, const std::string& where);
    Status applySettings(const ObjectNode& node, SceneObject& object);
    Status applyOverrides(const ObjectNode& node, SceneObject& instance);
    Status readFields(const ComponentEntry& entry, Component& component, const SceneObject& object);
    Error fail(const std::string& where, const std::string& message) const;

    ContentLibrary& content_;
    World& world_;
    std::string file_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingReference> pending_;
    std::string readingComponent_; // "Lanes/Lane1: Path" while its fields are read
};

} // namespace Platform
