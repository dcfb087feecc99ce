/*
 * Joins a sprite's picture size with its slice borders. The tables are read once, in the
 * constructor, in the order of the library's folders; find then asks the texture library for the
 * picture and adds the border if one was read. A table changed on disk later has no effect on an
 * existing catalog.
 */
#include "platform/ui/sprite_catalog.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/json_file.h"
#include "platform/core/log.h"
#include "platform/graphics/texture_library.h"

namespace Platform {
namespace {

constexpr const char* tableName = "sprites.json";

} // namespace

SpriteCatalog::SpriteCatalog(TextureLibrary& textures) : textures_(textures) {
    for (const std::filesystem::path& folder : textures.folders()) {
        // With the error code passed in, a missing folder or table just gives false instead of
        // throwing; a folder need not have a table.
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / tableName, ec)) {
            readTable(folder / tableName);
        }
    }
}

void SpriteCatalog::readTable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open leaves in failed. An empty file fails only the text stream, so it goes on to
    // the parser.
    if (!in) {
        Log::error(file.string() + ": cannot be read; sprites have no slice borders from it");
        return;
    }
    auto parsed = parseJson(text.str(), file.string());
    if (!parsed) {
        Log::error(parsed.error().message + "; sprites have no slice borders from it");
        return;
    }
    const nlohmann::json& root = parsed.value();
    // The checks run in this order because indexing a const JSON object with an absent key is not
    // allowed.
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        Log::error(file.string() + ": expected {\"sprites\": {...}}; sprites have no slice borders from it");
        return;
    }
    // Gathered apart from borders_ so that merge can move over just the names it lacks.
    std::map<std::string, glm::vec4, std::less<>> read;
    for (const auto& [name, entry] : root["sprites"].items()) {
        if (!entry.is_object() || !entry.contains("border")) {
            continue; // listed without a border
        }
        const nlohmann::json& border = entry["border"];
        bool valid = border.is_array() && border.size() == 4;
        for (std::size_t i = 0; valid && i < 4; ++i) {
            // The type is tested before get, which throws on anything but a number. For [64, 64,
            // -1, 64] the loop stops at index 2.
            valid = border[i].is_number() && border[i].get<float>() >= 0.0f;
        }
        if (!valid) {
            Log::error(file.string() + ": sprites." + name +
                       ".border: expected four numbers of at least 0 (left, bottom, right, top); " + name +
                       " is drawn without slices");
            continue;
        }
        read.emplace(name, glm::vec4(border[0].get<float>(), border[1].get<float>(), border[2].get<float>(),
                                     border[3].get<float>()));
    }
    // An earlier folder's table wins, as an earlier folder's picture does.
    borders_.merge(read);
}

SpriteInfo SpriteCatalog::find(std::string_view name) {
    SpriteInfo info;
    const auto& texture = textures_.find(name);
    if (!texture) {
        // A border without a picture is not reported: the sprite counts as not found.
        return info;
    }
    info.found = true;
    info.size = {static_cast<float>(texture.value().width), static_cast<float>(texture.value().height)};
    if (const auto border = borders_.find(name); border != borders_.end()) {
        info.border = border->second;
    }
    return info;
}

} // namespace Platform
