#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/register_components.h"
#include "platform/animation/register_components.h"
#include "platform/content/content_library.h"
#include "platform/content/field_registry.h"
#include "platform/content/json_scene_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/register_components.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_components.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/path.h"
#include "simulation/register_components.h"
#include "support/test_engine.h"

namespace LaneTesting {

// A level scene from tests/simulation/lanes/fixtures on a virtual clock at 60 frames a second, with a
// physics world at the game's scale and the log captured. Its cars come from templates/Car.json.
class LaneTest : public ::testing::Test {
protected:
    static constexpr int carLayer = 12;
    static constexpr int lightLayer = 9;
    static constexpr int curveLayer = 11;

    LaneTest() {
        Platform::registerPhysicsComponents(registry);
        Platform::registerAnimationComponents(registry);
        Platform::registerGraphicsComponents(registry);
        GameHelper::registerFoundationComponents(registry);
        Verkado::registerSimulationComponents(registry);
        content.setTags({"Vehicle", "LaneFullChecker", "TrafficLight"});
        t.engine().layers().set(carLayer, "CarCollisionLayer1");
        t.engine().layers().set(lightLayer, "TrafficLight");
        t.engine().layers().set(curveLayer, "Curve");
        Platform::PhysicsSettings settings;
        settings.gravity = glm::vec3(0.0f);
        physics = std::make_unique<Platform::PhysicsWorld>(settings);
        t.engine().setPhysics(physics.get());
    }
    ~LaneTest() override {
        t.world().destroyAll();
        t.engine().setPhysics(nullptr);
    }

    void load(const std::string& scene) {
        t.engine().scenes().setBuildList({{scene, "scenes/" + scene + ".json"}});
        const Platform::Status status = t.engine().scenes().loadNow(0);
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
    Platform::ComponentRegistry registry;
    Platform::ContentLibrary content{VERKADO_TEST_DIR "/simulation/lanes/fixtures", registry};
    Platform::JsonSceneSource scenes{content};
    Testing::TestEngine t{&scenes};
    std::unique_ptr<Platform::PhysicsWorld> physics;
};

} // namespace LaneTesting
