#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace Testing {

// Scenes with nothing in them, enough to move along a build list or change the active scene.
class EmptyScenes : public Platform::SceneSource {
public:
    Platform::Result<std::shared_ptr<const Platform::PreparedScene>>
    prepare(const std::string&) const override {
        return std::shared_ptr<const Platform::PreparedScene>(std::make_shared<Platform::PreparedScene>());
    }
    Platform::Result<std::vector<Platform::SceneObject*>> build(const Platform::PreparedScene&,
                                                                Platform::World&) const override {
        return std::vector<Platform::SceneObject*>{};
    }
};

} // namespace Testing
