#pragma once

#include <vector>

#include "platform/graphics/image.h"

namespace Platform {

// The smaller copies a texture is sampled from when it is drawn small, made on the CPU so that the
// driver never has to (a software one compiles blit shaders for glGenerateMipmap on first use).
// Level 1 onwards of `image`'s chain: each half its predecessor's size (rounded down, at least 1)
// down to 1 x 1, each texel the mean of the 2 x 2 texels it covers (of one row or column where
// the level before is a single texel thick; an odd last row or column is dropped, as the driver's
// own box filter does). Empty for an empty or 1 x 1 image.
std::vector<Image> mipLevels(const Image& image);

} // namespace Platform
