#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "simulation/game_manager.h"
#include "simulation/game_runtime_options.h"
#include "simulation/lanes/path.h"
#include "support/test_engine.h"

namespace LaneTesting {

// A level scene from tests/simulation/lanes/fixtures on a virtual clock at 60 frames a second, run as
// the game runs its content (the fixtures' project.json: no gravity, the layers below), and the log
// captured. Its cars come from templates/Car.json.
class LaneTest : public ::testing::Test {
protected:
    static constexpr int carLayer = 12;
    static constexpr int lightLayer = 9;
    static constexpr int curveLayer = 11;

    void load(const std::string& scene) {
        const Platform::Status status = t.runtime().loadScene(scene);
        ASSERT_TRUE(status.ok()) << status.error().message;
    }
    Platform::SceneObject& object(const std::string& path) {
        Platform::SceneObject* found = t.world().activeScene()->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Verkado::Path& lane(const std::string& path) { return *object(path).getComponent<Verkado::Path>(); }
    Verkado::GameManager& manager() { return *Verkado::GameManager::Instance(); }

    // Something in a lane's way: a car-sized box, tagged and layered as cars are unless told otherwise.
    Platform::SceneObject& blocker(const glm::vec3& position, const std::string& tag = "Vehicle",
                                   int layer = carLayer) {
        Platform::SceneObject& made = t.world().createObject("Blocker");
        made.setTag(tag);
        made.setLayer(layer);
        made.transform().setPosition(position);
        made.addComponent<Platform::BoxCollider>()->setSize({0.05f, 0.04f, 0.1f});
        return made;
    }

    void seconds(double duration) { t.steps(static_cast<int>(duration * 60.0 + 0.5)); }

    Platform::LogCapture log;
    Testing::TestEngine t{Verkado::gameRuntimeOptions(VERKADO_TEST_DIR "/simulation/lanes/fixtures")};
};

} // namespace LaneTesting
