/*
 * Shrinks a picture step by step by averaging 2 x 2 blocks. One routine makes a level from the
 * level before it, a loop repeats that down to 1 x 1, and two thin wrappers run the loop with four
 * channels or one and move the bytes into their own result types. The full-size picture is not
 * part of the result.
 */
#include "platform/graphics/mip_chain.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Platform {
namespace {

// A picture of `channels` bytes a texel, as one level of a chain sees it.
struct Texels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// The source must hold width * height * channels bytes, with no padding between rows.
Texels halve(int width, int height, std::span<const std::uint8_t> source, int channels) {
    Texels half;
    // A 5 x 3 source gives 2 x 1: columns 0 to 3 and rows 0 and 1 are averaged, column 4 and row 2
    // are never read.
    half.width = std::max(width / 2, 1);
    half.height = std::max(height / 2, 1);
    half.bytes.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) *
                      static_cast<std::size_t>(channels));
    // A side of one texel stays one: its two neighbours along it are the same texel.
    const int stepX = width > 1 ? 1 : 0;
    const int stepY = height > 1 ? 1 : 0;
    const auto texel = [&](int x, int y) {
        return source.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(channels);
    };
    std::uint8_t* out = half.bytes.data();
    for (int y = 0; y < half.height; ++y) {
        const int top = y * 2 * stepY;
        for (int x = 0; x < half.width; ++x) {
            const int left = x * 2 * stepX;
            const std::uint8_t* a = texel(left, top);
            const std::uint8_t* b = texel(left + stepX, top);
            const std::uint8_t* c = texel(left, top + stepY);
            const std::uint8_t* d = texel(left + stepX, top + stepY);
            // The bytes are added as int, so the largest sum, 4 * 255 + 2, does not overflow.
            // Texels 0, 0, 1, 1 give (2 + 2) / 4 = 1.
            for (int channel = 0; channel < channels; ++channel) {
                // Rounded to nearest: truncating would darken each level a little more.
                *out++ =
                    static_cast<std::uint8_t>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
            }
        }
    }
    return half;
}

std::vector<Texels> chain(int width, int height, std::span<const std::uint8_t> bytes, int channels) {
    std::vector<Texels> levels;
    if (width <= 0 || height <= 0) {
        return levels;
    }
    while (width > 1 || height > 1) {
        // The span into levels.back() is finished with before push_back, which may move the
        // levels, runs.
        Texels next = levels.empty() ? halve(width, height, bytes, channels)
                                     : halve(width, height, levels.back().bytes, channels);
        width = next.width;
        height = next.height;
        levels.push_back(std::move(next));
    }
    return levels;
}

} // namespace

std::vector<Image> mipLevels(const Image& image) {
    std::vector<Image> levels;
    for (Texels& level : chain(image.width, image.height, image.rgba, 4)) {
        levels.push_back(Image{level.width, level.height, std::move(level.bytes)});
    }
    return levels;
}

std::vector<CoverageMask> mipLevels(int width, int height, std::span<const std::uint8_t> coverage) {
    std::vector<CoverageMask> levels;
    for (Texels& level : chain(width, height, coverage, 1)) {
        levels.push_back(CoverageMask{level.width, level.height, std::move(level.bytes)});
    }
    return levels;
}

} // namespace Platform
