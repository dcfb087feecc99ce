#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animation_system.h"
#include "platform/animation/tween_system.h"
#include "platform/content/content_library.h"
#include "platform/content/json_scene_source.h"
#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "simulation/cars/cars.h"
#include "simulation/game_manager.h"
#include "support/test_engine.h"

namespace CarsTesting {

// The car fixture scenes (tests/simulation/cars/fixtures), loaded with every server the game installs:
// physics at the fixture project's settings, tweens and animation. Frames are one physics step long.
class TrafficTest : public testing::Test {
protected:
    TrafficTest();
    ~TrafficTest() override;

    void load(const std::string& scene);
    // One frame of one physics step each.
    void physicsSteps(int count);
    void seconds(float gameSeconds) { physicsSteps(static_cast<int>(gameSeconds / 0.02f + 0.5f)); }

    Platform::SceneObject& find(const std::string& path) const;
    template <class T> T& component(const std::string& path) const {
        T* found = find(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The cars on the road (active) in scene order.
    std::vector<Verkado::Cars*> cars() const;
    Verkado::GameManager& level() const;

    Platform::World& world() { return t->world(); }
    Testing::TestEngine& engine() { return *t; }

private:
    std::unique_ptr<Platform::ComponentRegistry> registry_;
    std::unique_ptr<Platform::ContentLibrary> content_;
    std::unique_ptr<Platform::JsonSceneSource> scenes_;
    std::unique_ptr<Testing::TestEngine> t;
    Platform::TweenSystem tweens_;
    Platform::AnimationSystem animation_;
    std::unique_ptr<Platform::PhysicsWorld> physics_;
};

} // namespace CarsTesting
