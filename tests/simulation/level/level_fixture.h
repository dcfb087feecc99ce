#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "platform/animation/register_components.h"
#include "platform/animation/tween_system.h"
#include "platform/content/content_library.h"
#include "platform/content/field_registry.h"
#include "platform/content/json_scene_source.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/graphics/register_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_components.h"
#include "platform/ui/register_components.h"
#include "progress/game_progress.h"
#include "progress/register_components.h"
#include "services/register_components.h"
#include "simulation/cars/cars.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/path.h"
#include "simulation/register_components.h"
#include "support/test_engine.h"

namespace LevelTesting {

// Works the primary pointer from the test: a press or release asked for before a frame happens in it.
class PointerScript : public Platform::InputSource {
public:
    enum class Action { Press, Release };

    void next(Action action) { pending_ = action; }
    void poll(Platform::Input& input, const Platform::Time&) override {
        if (pending_ == Action::Press) {
            input.press({540.0f, 960.0f});
        } else if (pending_ == Action::Release) {
            input.release({540.0f, 960.0f});
        }
        pending_.reset();
    }

private:
    std::optional<Action> pending_;
};

// The level scenes of fixtures/: "Level" (scene 1, level index 0) holds the level controller, a car
// catalogue, the HUD, the effects, a counting lane, a lane that does not count and a traffic light.
// Its lanes are disabled, so nothing spawns but the cars a test creates. The physics world, tweens
// and animation run as in the game.
class LevelFixture : public ::testing::Test {
protected:
    LevelFixture() {
        Verkado::SavedData::GameProgress::Unload();
        Platform::registerAnimationComponents(registry);
        Platform::registerGraphicsComponents(registry);
        Platform::registerPhysicsComponents(registry);
        Platform::registerUiComponents(registry);
        Verkado::registerSimulationComponents(registry);
        Verkado::registerProgressComponents(registry);
        Backend::registerServiceComponents(registry);
        content.setTags({"Vehicle", "TrafficLight"});
        t.engine().setStage(Platform::StageSlot::Tweens, &tweens);
        t.engine().setStage(Platform::StageSlot::Animation, &animation);
        Platform::PhysicsSettings settings;
        settings.gravity = glm::vec3(0.0f);
        physics = std::make_unique<Platform::PhysicsWorld>(settings);
        t.engine().setPhysics(physics.get());
        t.engine().setInputSource(&pointer);
        t.engine().scenes().setBuildList({{"Boot", "scenes/Boot.json"},
                                          {"Level", "scenes/Level.json"},
                                          {"NoLevelData", "scenes/NoLevelData.json"},
                                          {"BrokenSpawnData", "scenes/BrokenSpawnData.json"},
                                          {"NoCarsNeeded", "scenes/NoCarsNeeded.json"}});
    }
    ~LevelFixture() override {
        t.world().destroyAll();
        t.engine().setInputSource(nullptr);
        t.engine().setStage(Platform::StageSlot::Tweens, nullptr);
        t.engine().setStage(Platform::StageSlot::Animation, nullptr);
        t.engine().setPhysics(nullptr);
        physics.reset();
        Verkado::SavedData::GameProgress::Unload();
    }

    // Loads a scene of the build list and runs its first frame.
    void load(const std::string& name) {
        const auto index = t.engine().scenes().findInBuildList(name);
        ASSERT_TRUE(index.has_value()) << name;
        const Platform::Status status = t.engine().scenes().loadNow(*index);
        ASSERT_TRUE(status.ok()) << status.error().message;
        step();
    }
    void step(int frames = 1) { t.steps(frames, Platform::Time::fixedDeltaTime); }
    void press() {
        pointer.next(PointerScript::Action::Press);
        step();
    }
    void release() {
        pointer.next(PointerScript::Action::Release);
        step();
    }

    Verkado::GameManager& manager() { return *Verkado::GameManager::Instance(); }
    Platform::SceneObject& object(const std::string& path) {
        Platform::SceneObject* found = t.world().activeScene()->find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T> T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Verkado::Path& lane(const std::string& name) { return component<Verkado::Path>(name); }
    // A car of the level's spawn table on the lane, `ahead` units along it from the lane's start.
    Verkado::Cars& createCar(const std::string& laneName, float ahead = 0.0f) {
        Verkado::Path& path = lane(laneName);
        const glm::vec3 position = path.transform().position() + path.CorrectDirection() * ahead;
        Verkado::Cars* car = manager().CreateCar(path, position, 0.0f);
        EXPECT_NE(car, nullptr);
        return *car;
    }

    Platform::LogCapture log;
    Platform::ComponentRegistry registry;
    Platform::ContentLibrary content{VERKADO_TEST_DIR "/simulation/level/fixtures", registry};
    Platform::JsonSceneSource scenes{content};
    Testing::TestEngine t{&scenes};
    Platform::TweenSystem tweens;
    Platform::AnimationSystem animation;
    std::unique_ptr<Platform::PhysicsWorld> physics;
    PointerScript pointer;
};

} // namespace LevelTesting
