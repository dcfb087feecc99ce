#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "support/test_engine.h"

namespace FoundationTesting {

// Scenes of one plain root object named after the scene file, enough to switch scenes in a test.
class PlainScenes : public Platform::SceneSource {
public:
    struct Prepared : Platform::PreparedScene {
        std::string path;
    };

    Platform::Result<std::shared_ptr<const Platform::PreparedScene>>
    prepare(const std::string& path) const override {
        auto prepared = std::make_shared<Prepared>();
        prepared->path = path;
        return std::shared_ptr<const Platform::PreparedScene>(prepared);
    }
    Platform::Result<std::vector<Platform::SceneObject*>> build(const Platform::PreparedScene& scene,
                                                                Platform::World& world) const override {
        return std::vector<Platform::SceneObject*>{
            &world.createDetached("root of " + static_cast<const Prepared&>(scene).path)};
    }
};

// A test engine whose build list holds the scenes "First" and "Second", with "First" loaded.
class SceneFixture {
public:
    SceneFixture() {
        t.engine().scenes().setBuildList({{"First", "first"}, {"Second", "second"}});
        load(0);
    }
    void load(int buildIndex) { EXPECT_TRUE(t.engine().scenes().loadNow(buildIndex).ok()); }

    PlainScenes scenes;
    Testing::TestEngine t{&scenes};
};

} // namespace FoundationTesting
