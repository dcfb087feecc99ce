#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/fixed_locale.h"
#include "support/test_engine.h"

// An engine over a content folder of the test's own language tables, on a chosen device locale.
// The game's lookup starts fresh for every test.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest()
        : content_(Testing::makeTemporaryFolder("verkado-localization")),
          data_(Testing::makeTemporaryFolder("verkado-localization-data")) {
        std::filesystem::create_directories(content_ / "Localization");
    }

    ~LocalizationTest() override {
        engine_.reset();
        LocalizationManager::ResetState();
        std::error_code ignored;
        std::filesystem::remove_all(content_, ignored);
        std::filesystem::remove_all(data_, ignored);
    }

    void writeTable(const std::string& code, const std::string& text) {
        std::ofstream(content_ / "Localization" / (code + ".txt"), std::ios::binary) << text;
    }
    // Each table answers its own code under WHO, so a lookup shows which table was chosen.
    void writeWhoTables(std::initializer_list<const char*> codes) {
        for (const char* code : codes) {
            writeTable(code, std::string("WHO~") + code + "\n");
        }
    }

    // Starts (or restarts) the engine; the tables are read at the first lookup after this.
    Platform::Engine& startEngine(const std::string& deviceLocale = "en_US") {
        engine_.reset();
        locale_.reset();
        locale_.emplace(deviceLocale);
        engine_ = std::make_unique<Testing::TestEngine>(
            Platform::RuntimeOptions{.contentFolder = content_, .dataFolder = data_});
        return engine_->engine();
    }

    void stopEngine() { engine_.reset(); }

    Platform::LogCapture log;

private:
    std::filesystem::path content_;
    std::filesystem::path data_;
    std::optional<Platform::ScopedDeviceLocale> locale_;
    std::unique_ptr<Testing::TestEngine> engine_;
};
