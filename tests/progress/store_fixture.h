#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/data_folder.h"
#include "progress/game_progress.h"
#include "support/test_engine.h"

namespace ProgressTesting {

// A fresh store over an engine with a data folder of its own; restart() is the game starting again
// on the same folder: the store forgets everything and loads what was saved.
class StoreTest : public ::testing::Test {
protected:
    using GameProgress = Verkado::SavedData::GameProgress;

    StoreTest() { GameProgress::Unload(); }
    ~StoreTest() override { GameProgress::Unload(); }

    void restart(int totalLevels = levels) {
        GameProgress::Unload();
        GameProgress::Load(totalLevels, false);
    }

    std::filesystem::path pathOf(const std::string& name) const { return t.dataFolder() / name; }
    bool stored(const std::string& name) const { return std::filesystem::exists(pathOf(name)); }
    std::string bytesOf(const std::string& name) const { return Platform::readFile(pathOf(name)).value(); }
    void store(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(Platform::writeFileAtomic(pathOf(name), bytes).ok());
    }

    static constexpr int levels = 10;
    Testing::TestEngine t;
};

} // namespace ProgressTesting
