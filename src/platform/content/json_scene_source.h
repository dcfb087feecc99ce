#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_manager.h"

namespace Platform {

class ContentLibrary;

// Scenes from JSON files of the content folder, {"objects": [...]}. prepare reads, parses and
// checks the structure (on a loader thread); build makes the objects, fills their fields and binds
// references. Any error is one line naming the file, the object and the field, and nothing of the
// failed scene is left.
class JsonSceneSource : public SceneSource {
public:
    explicit JsonSceneSource(ContentLibrary& content) : content_(content) {}

    Result<std::shared_ptr<const PreparedScene>> prepare(const std::string& path) const override;
    Result<std::vector<SceneObject*>> build(const PreparedScene& scene, World& world) const override;

private:
    ContentLibrary& content_;
};

} // namespace Platform
