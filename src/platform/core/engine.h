#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <type_traits>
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
//
// The servers installed into it (frame stages, the physics stage, the input source) are its own from
// then on. Teardown runs in one order, whoever made the engine: first every object of the world, its
// destroyed hooks reaching servers that still run; then the servers, the last installed first, each
// destructor still finding the engine current and its world (empty) in place; then the engine's parts.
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

    // Each install replaces (and destroys) what held the place before, once the new one is in: a server
    // that allows one instance at a time is uninstalled before its successor is made.
    template <std::derived_from<FrameStage> T> T& install(StageSlot slot, std::unique_ptr<T> stage) {
        T& installed = *stage;
        replace(stages_[static_cast<std::size_t>(slot)], adopt<FrameStage>(std::move(stage)));
        return installed;
    }
    template <std::derived_from<PhysicsStage> T> T& install(std::unique_ptr<T> physics) {
        T& installed = *physics;
        replace(physics_, adopt<PhysicsStage>(std::move(physics)));
        return installed;
    }
    template <std::derived_from<InputSource> T> T& install(std::unique_ptr<T> input) {
        T& installed = *input;
        replace(inputSource_, adopt<InputSource>(std::move(input)));
        return installed;
    }
    void uninstall(StageSlot slot) { replace(stages_[static_cast<std::size_t>(slot)], nullptr); }
    void uninstallPhysics() { replace(physics_, nullptr); }
    void uninstallInput() { replace(inputSource_, nullptr); }

    FrameStage* stage(StageSlot slot) const { return stages_[static_cast<std::size_t>(slot)]; }
    PhysicsStage* physics() const { return physics_; }
    InputSource* inputSource() const { return inputSource_; }
    // An installed stage that is paused stays installed but misses the frames until it resumes: a
    // frame nobody will see need not be drawn.
    void pauseStage(StageSlot slot, bool paused) { paused_[static_cast<std::size_t>(slot)] = paused; }

    // One frame, in this order:
    //  1 input, then pointer events; 2 physics steps of 0.02 s while the scaled accumulator allows
    //  (each: pending first frames, physics-step hooks, simulate, notifications, physics-step waits);
    //  3 first frames;
    //  4 every-frame hooks; 5 routines (game time, real time, conditions, next frame); 6 tweens;
    //  7 animation; 8 late hooks; 9 render; 10 end-of-frame waits; 11 destruction and scene switches.
    void runFrame();

private:
    // A server the engine owns, destroyed through its own type, and where its place points.
    struct Installed {
        std::unique_ptr<void, void (*)(void*)> owner;
        const void* placed;
    };

    template <class Base, class T> Base* adopt(std::unique_ptr<T> server) {
        T* raw = server.release();
        Base* placed = raw;
        installed_.push_back({{raw, [](void* owned) { delete static_cast<T*>(owned); }}, placed});
        return placed;
    }
    // Points the place at its new occupant, then destroys the old one.
    template <class Base> void replace(Base*& place, std::type_identity_t<Base>* occupant) {
        Base* old = place;
        place = occupant;
        if (old != nullptr) {
            destroyInstalled(old);
        }
    }
    void destroyInstalled(const void* server);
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
    std::vector<Installed> installed_; // in the order of installation
    InputSource* inputSource_ = nullptr;
    PhysicsStage* physics_ = nullptr;
    std::array<FrameStage*, static_cast<std::size_t>(StageSlot::Count)> stages_{};
    std::array<bool, static_cast<std::size_t>(StageSlot::Count)> paused_{};
    double physicsAccumulator_ = 0.0;
};

} // namespace Platform
