#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "simulation/cars/cars.h"
#include "simulation/game_manager.h"
#include "simulation/game_runtime_options.h"
#include "support/test_engine.h"

namespace CarsTesting {

// The car fixture scenes (tests/simulation/cars/fixtures), run as the game runs its content: every
// server, physics at the fixture project's settings. Frames are one physics step long.
class TrafficTest : public testing::Test {
protected:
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

    Platform::World& world() { return t.world(); }
    Testing::TestEngine& engine() { return t; }

private:
    Testing::TestEngine t{Verkado::gameRuntimeOptions(VERKADO_TEST_DIR "/simulation/cars/fixtures")};
};

} // namespace CarsTesting
