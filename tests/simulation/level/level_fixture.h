#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "progress/game_progress.h"
#include "simulation/cars/cars.h"
#include "simulation/game_manager.h"
#include "simulation/game_runtime_options.h"
#include "simulation/lanes/path.h"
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
// Its lanes are disabled, so nothing spawns but the cars a test creates. It runs as the game runs its
// content (the fixtures' project.json: no gravity).
class LevelFixture : public ::testing::Test {
protected:
    // No progress from another test: none before the engine starts, none left once it has gone.
    struct FreshProgress {
        FreshProgress() { Verkado::SavedData::GameProgress::Unload(); }
        ~FreshProgress() { Verkado::SavedData::GameProgress::Unload(); }
    };

    // Loads a scene of the build list and runs its first frame.
    void load(const std::string& name) {
        const Platform::Status status = t.runtime().loadScene(name);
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
    FreshProgress progress;
    Testing::TestEngine t{Verkado::gameRuntimeOptions(VERKADO_TEST_DIR "/simulation/level/fixtures")};
    PointerScript& pointer = t.engine().install(std::make_unique<PointerScript>());
};

} // namespace LevelTesting
