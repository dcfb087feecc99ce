/*
 * Looks a name up in a map and, the first time it is asked for, searches the folders in order,
 * decodes the PNG and uploads it. Success and failure are both stored under the name, so a file
 * added after a failed lookup is not noticed. The library releases its textures through the
 * device, which must outlive it.
 */
#include "platform/graphics/texture_library.h"

#include <system_error>

#include "platform/content/json_file.h"

namespace Platform {

TextureLibrary::TextureLibrary(RenderDevice& device, std::vector<std::filesystem::path> folders)
    : device_(device), folders_(std::move(folders)) {}

TextureLibrary::~TextureLibrary() {
    for (const auto& [name, texture] : loaded_) {
        if (texture) {
            device_.releaseTexture(texture.value().handle);
        }
    }
}

const Result<TextureLibrary::Texture>& TextureLibrary::find(std::string_view name) {
    auto found = loaded_.find(name);
    if (found == loaded_.end()) {
        found = loaded_.emplace(std::string(name), load(name)).first;
    }
    // The reference stays good for the library's lifetime: map entries do not move and none is
    // erased.
    return found->second;
}

Result<TextureLibrary::Texture> TextureLibrary::load(std::string_view name) {
    // Names come from content: a name that would leave the image folders is refused.
    auto file = normaliseContentPath(std::string(name) + ".png");
    if (!file || file.value().starts_with("..")) {
        return Error{"image '" + std::string(name) + "': not an image name"};
    }
    std::string searched;
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path path = folder / file.value();
        // With an error code, a folder that cannot be read counts as lacking the file instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            searched += (searched.empty() ? "" : ", ") + folder.string();
            continue;
        }
        auto image = readPng(path);
        if (!image) {
            // The first folder with the file decides: a broken image there is not replaced by one
            // from a later folder.
            return image.error();
        }
        const Image& pixels = image.value();
        return Texture{device_.uploadTexture(pixels), pixels.width, pixels.height};
    }
    return Error{"image '" + std::string(name) + "': no " + file.value() + " in " +
                 (searched.empty() ? std::string("any image folder (none configured)") : searched)};
}

} // namespace Platform
