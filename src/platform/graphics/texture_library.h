#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/graphics/render_device.h"

namespace Platform {

// Images by name, uploaded to the device on first use: "<name>.png" in the first folder that has
// it. A missing or broken image is an error (naming the file or the folders searched), kept so that
// it is reported once.
class TextureLibrary {
public:
    struct Texture {
        DeviceTexture handle = 0;
        int width = 0;
        int height = 0;
    };

    TextureLibrary(RenderDevice& device, std::vector<std::filesystem::path> folders);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    const Result<Texture>& find(std::string_view name);
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

private:
    Result<Texture> load(std::string_view name);

    RenderDevice& device_;
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, Result<Texture>, std::less<>> loaded_;
};

} // namespace Platform
