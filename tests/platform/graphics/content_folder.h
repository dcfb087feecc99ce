/*
 * Writes the model and sprite files a graphics test needs into a fresh folder on disk and hands
 * out a RendererConfig that points at it. The destructor deletes the folder, so the object has to
 * outlive whatever still loads from it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/image.h"
#include "platform/graphics/renderer.h"
#include "support/test_engine.h"

namespace GraphicsTesting {

// A temporary content folder with models/ and sprites/, removed afterwards.
class ContentFolder {
public:
    ContentFolder() {
        std::filesystem::create_directories(root / "models");
        std::filesystem::create_directories(root / "sprites");
    }
    ~ContentFolder() { std::filesystem::remove_all(root); }
    // A copy would share root, and the first of the two to be destroyed would delete the folder
    // under the other.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void model(const std::string& name, const std::string& json) const {
        // The temporary stream closes at the end of the statement, so the text is written out when
        // the method returns.
        std::ofstream(root / "models" / (name + ".json")) << json;
    }
    // A picture whose left half is `left` and right half `right`, RGBA.
    void picture(const std::string& name, int width, int height, glm::u8vec4 left, glm::u8vec4 right) const {
        Platform::Image image;
        image.width = width;
        image.height = height;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The division rounds down: at width 5, columns 0 and 1 are left and 2 to 4 are
                // right.
                const glm::u8vec4 c = x < width / 2 ? left : right;
                image.rgba.insert(image.rgba.end(), {c.x, c.y, c.z, c.w});
            }
        }
        EXPECT_TRUE(Platform::writePng(root / "sprites" / (name + ".png"), image).ok()) << name;
    }

    Platform::RendererConfig config(int shadowMapSize = 512) const {
        Platform::RendererConfig config;
        config.contentFolder = root;
        config.imageFolders = {root / "sprites"};
        config.shadowMapSize = shadowMapSize;
        return config;
    }

    std::filesystem::path root = Testing::makeTemporaryFolder("verkado-graphics");
};

} // namespace GraphicsTesting
