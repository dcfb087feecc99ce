#include "support/test_engine.h"

#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

namespace Testing {

std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return std::filesystem::path(pattern);
}

TestEngine::TestEngine(const Platform::SceneSource* scenes, std::uint32_t seed)
    : scenes_(scenes), seed_(seed), dataFolder_(makeTemporaryFolder("verkado-test")) {
    engine_ = std::make_unique<Platform::Engine>(config());
}

TestEngine::~TestEngine() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

Platform::EngineConfig TestEngine::config() const {
    Platform::EngineConfig config;
    config.clock = &clock_;
    config.sceneSource = scenes_;
    config.seed = seed_;
    config.contentFolder = VERKADO_CONTENT_DIR;
    config.dataFolder = dataFolder_;
    config.deterministic = true;
    return config;
}

void TestEngine::step(double delta) {
    clock_.advance(delta);
    engine_->runFrame();
}

void TestEngine::steps(int count, double delta) {
    for (int i = 0; i < count; ++i) {
        step(delta);
    }
}

void TestEngine::restart() {
    engine_.reset();
    engine_ = std::make_unique<Platform::Engine>(config());
}

} // namespace Testing
