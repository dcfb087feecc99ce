#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/data_folder.h"
#include "support/test_engine.h"

namespace Testing {

// A temporary content folder whose sounds are the game's own, for scenes a test writes itself.
class SceneFolder {
public:
    SceneFolder() {
        std::filesystem::create_directory(root_ / "scenes");
        std::filesystem::create_directory_symlink(std::filesystem::path(VERKADO_CONTENT_DIR) / "sounds",
                                                  root_ / "sounds");
    }
    ~SceneFolder() { std::filesystem::remove_all(root_); }
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Writes scenes/<name>.json, a scene of one object with the given components, and answers its path.
    std::string writeScene(const std::string& name, const std::string& object,
                           const std::string& components) {
        const std::string path = "scenes/" + name + ".json";
        const std::string scene =
            R"({"objects": [{"name": ")" + object + R"(", "components": [)" + components + "]}]}";
        EXPECT_TRUE(Platform::writeFileAtomic(root_ / path, scene).ok());
        return path;
    }

private:
    std::filesystem::path root_ = makeTemporaryFolder("verkado-scenes");
};

} // namespace Testing
