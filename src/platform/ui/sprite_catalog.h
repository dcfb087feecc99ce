#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/graphic_geometry.h"

namespace Platform {

class TextureLibrary;

// The sprites' picture sizes (from the renderer's textures) and slice borders. Borders come from the
// first "sprites.json" among the image folders that names the sprite:
//     {"sprites": {"panel": {"border": [64, 64, 64, 64]}}}     (left, bottom, right, top; pixels)
// A broken table, or entry, is reported once, naming the file and the place, and lends no borders.
class SpriteCatalog : public SpriteSource {
public:
    explicit SpriteCatalog(TextureLibrary& textures);

    SpriteInfo find(std::string_view name) override;

private:
    void readTable(const std::filesystem::path& file);

    TextureLibrary& textures_;
    std::map<std::string, glm::vec4, std::less<>> borders_;
};

} // namespace Platform
