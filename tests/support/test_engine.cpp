/*
 * Builds a complete runtime for a test and drives it by hand. The constructor fills the gaps in
 * the options once, start() creates a runtime from them, and each step moves the virtual clock
 * before it runs a frame. restart() reuses the same options, so the data folder carries over to
 * the next runtime.
 */
#include "support/test_engine.h"

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

namespace Testing {

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return std::filesystem::path(pattern);
}

TestEngine::TestEngine(Platform::RuntimeOptions options)
    : options_(std::move(options)), ownsDataFolder_(options_.dataFolder.empty()) {
    options_.clock = &clock_;
    options_.replayable = true;
    if (options_.sound != Platform::SoundOutput::Device) {
        options_.sound = Platform::SoundOutput::Silent;
    }
    if (ownsDataFolder_) {
        options_.dataFolder = makeTemporaryFolder("verkado-test");
    }
    if (options_.contentFolder.empty()) {
        options_.contentFolder = VERKADO_CONTENT_DIR;
    }
    start();
}

TestEngine::TestEngine(const Platform::SceneSource* scenes, std::uint32_t seed)
    : TestEngine(Platform::RuntimeOptions{.seed = seed, .sceneSource = scenes}) {}

TestEngine::~TestEngine() {
    // The runtime goes before its folder. The removal reports through ec, so a failure does not
    // throw out of the destructor.
    runtime_.reset();
    if (ownsDataFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(options_.dataFolder, ec);
    }
}

void TestEngine::start() {
    auto created = Platform::Runtime::create(options_);
    if (!created) {
        // Reported by the test framework as a failure of the test that asked for this engine.
        throw std::runtime_error("the test engine cannot start: " + created.error().message);
    }
    runtime_ = std::move(created.value());
}

void TestEngine::step(double delta) {
    clock_.advance(delta);
    runtime_->runFrame();
}

void TestEngine::steps(int count, double delta) {
    for (int i = 0; i < count; ++i) {
        step(delta);
    }
}

void TestEngine::restart() {
    // Destroyed first, so two runtimes never share the data folder.
    runtime_.reset();
    start();
}

} // namespace Testing
