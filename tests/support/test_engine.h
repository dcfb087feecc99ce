#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/clock_source.h"
#include "platform/core/engine.h"
#include "platform/runtime/runtime.h"

namespace Testing {

// A runtime on a virtual clock, replayable, over the repository's content folder unless the options
// name another, and on a temporary data folder of its own unless they name one (which it leaves in
// place). Its sound is silent and its own, so that no test hears another's voices, unless the options
// ask for the device. Tests step frames; none sleeps.
class TestEngine {
public:
    explicit TestEngine(Platform::RuntimeOptions options = {});
    // Scenes from a source of the test's own.
    explicit TestEngine(const Platform::SceneSource* scenes, std::uint32_t seed = 1);
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Platform::Runtime& runtime() const { return *runtime_; }
    Platform::Engine& engine() const { return runtime_->engine(); }
    Platform::World& world() const { return runtime_->world(); }
    Platform::VirtualClock& clock() { return clock_; }
    // The silent back-end sound plays through, which a runtime without the sound device has.
    Platform::NullAudioBackend& sound() {
        return static_cast<Platform::NullAudioBackend&>(Platform::AudioBackend::current());
    }
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }

    // Advances the virtual clock by delta and runs one frame.
    void step(double delta = 1.0 / 60.0);
    void steps(int count, double delta = 1.0 / 60.0);
    // Makes the runtime again, as a restart of the game would: the same options and data folder.
    void restart();

private:
    void start();

    Platform::VirtualClock clock_;
    Platform::RuntimeOptions options_;
    bool ownsDataFolder_;
    std::unique_ptr<Platform::Runtime> runtime_;
};

std::filesystem::path makeTemporaryFolder(const std::string& prefix);

} // namespace Testing
