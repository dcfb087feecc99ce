#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/image.h"

namespace Platform {

// One byte a texel, rows from the top: how much of each texel a shape covers (a glyph page).
struct CoverageMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The smaller copies a texture is sampled from when it is drawn small, made on the CPU so that the
// driver never has to (a software one compiles blit shaders for glGenerateMipmap on first use).
// Level 1 onwards of `image`'s chain: each half its predecessor's size (rounded down, at least 1)
// down to 1 x 1, each texel the mean of the 2 x 2 texels it covers (of one row or column where
// the level before is a single texel thick; an odd last row or column is dropped, as the driver's
// own box filter does). Empty for an empty or 1 x 1 image.
std::vector<Image> mipLevels(const Image& image);
// The same chain for a coverage mask of width x height: each level's coverage is what the alpha of
// the mask drawn as white would be in mipLevels.
std::vector<CoverageMask> mipLevels(int width, int height, std::span<const std::uint8_t> coverage);

} // namespace Platform
