#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/data_folder.h"
#include "platform/core/frame_stages.h"
#include "platform/core/input.h"
#include "platform/core/layers.h"
#include "platform/core/preferences.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/text_resources.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace Platform {

struct EngineConfig {
    const ClockSource* clock = nullptr;       // required
    const SceneSource* sceneSource = nullptr; // null: scenes cannot be loaded
    std::uint32_t seed = 5489u;
    std::filesystem::path contentFolder; // scenes, templates, text resources
    std::filesystem::path dataFolder;    // persistent files; empty: the default data folder
    bool deterministic = false;          // background loads finish before the frame that polls them
};

// The composition root of the engine: owns the world and its services, and runs the frame loop.
// One engine exists at a time; game code reaches it through Engine::current().
class Engine {
public:
    explicit Engine(const EngineConfig& config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();
    // A number no earlier engine of this process had: process-wide caches (parsed tables, say) tell a
    // replaced engine from the one they were built for, even when it reuses the old one's address.
    std::uint64_t serial() const { return serial_; }

    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    LayerNames& layers() { return layers_; }
    RoutineScheduler& routines() { return routines_; }
    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    DataFolder& dataFolder() { return dataFolder_; }
    Preferences& preferences() { return preferences_; }
    TextResources& textResources() { return textResources_; }

    void setInputSource(InputSource* source) { inputSource_ = source; }
    void setPhysics(PhysicsStage* physics) { physics_ = physics; }
    void setStage(StageSlot slot, FrameStage* stage) { stages_[static_cast<std::size_t>(slot)] = stage; }
    FrameStage* stage(StageSlot slot) const { return stages_[static_cast<std::size_t>(slot)]; }

    // One frame, in this order:
    //  1 input, then pointer events; 2 physics steps of 0.02 s while the scaled accumulator allows
    //  (each: pending first frames, physics-step hooks, simulate, notifications, physics-step waits);
    //  3 first frames;
    //  4 every-frame hooks; 5 routines (game time, real time, conditions, next frame); 6 tweens;
    //  7 animation; 8 late hooks; 9 render; 10 end-of-frame waits; 11 destruction and scene switches.
    void runFrame();

private:
    void runStage(StageSlot slot);
    void runPhysicsSteps();

    static Engine* current_;
    static std::uint64_t lastSerial_;

    std::uint64_t serial_;

    Time time_;
    Random random_;
    Input input_;
    Screen screen_;
    LayerNames layers_;
    RoutineScheduler routines_;
    World world_;
    std::unique_ptr<SceneSource> missingSource_;
    SceneManager scenes_;
    DataFolder dataFolder_;
    Preferences preferences_;
    TextResources textResources_;
    InputSource* inputSource_ = nullptr;
    PhysicsStage* physics_ = nullptr;
    std::array<FrameStage*, static_cast<std::size_t>(StageSlot::Count)> stages_{};
    double physicsAccumulator_ = 0.0;
};

} // namespace Platform
