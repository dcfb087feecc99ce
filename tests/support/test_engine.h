#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/clock_source.h"
#include "platform/core/engine.h"

namespace Testing {

// A fresh engine on a virtual clock with its own temporary data folder. Tests step frames; none sleeps.
class TestEngine {
public:
    explicit TestEngine(const Platform::SceneSource* scenes = nullptr, std::uint32_t seed = 1);
    ~TestEngine();

    Platform::Engine& engine() { return *engine_; }
    Platform::World& world() { return engine_->world(); }
    Platform::VirtualClock& clock() { return clock_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Advances the virtual clock by delta and runs one frame.
    void step(double delta = 1.0 / 60.0);
    void steps(int count, double delta = 1.0 / 60.0);
    // Recreates the engine on the same data folder, as a restart of the game would.
    void restart();

private:
    Platform::EngineConfig config() const;

    const Platform::SceneSource* scenes_;
    std::uint32_t seed_;
    Platform::VirtualClock clock_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<Platform::Engine> engine_;
};

std::filesystem::path makeTemporaryFolder(const std::string& prefix);

} // namespace Testing
