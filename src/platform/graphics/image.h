#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/core/result.h"

namespace Platform {

// Pixels as 8-bit red, green, blue, alpha, rows from the top of the picture down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Errors name the file.
Result<Image> readPng(const std::filesystem::path& file);
// Written atomically: a temporary file beside the target, then renamed over it.
Status writePng(const std::filesystem::path& file, const Image& image);

} // namespace Platform
