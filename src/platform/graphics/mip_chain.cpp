#include "platform/graphics/mip_chain.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Platform {
namespace {

Image halve(const Image& source) {
    Image half;
    half.width = std::max(source.width / 2, 1);
    half.height = std::max(source.height / 2, 1);
    half.rgba.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) * 4);
    // A side of one texel stays one: its two neighbours along it are the same texel.
    const int stepX = source.width > 1 ? 1 : 0;
    const int stepY = source.height > 1 ? 1 : 0;
    const auto texel = [&](int x, int y) {
        return source.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width) +
                                     static_cast<std::size_t>(x)) *
                                        4;
    };
    std::uint8_t* out = half.rgba.data();
    for (int y = 0; y < half.height; ++y) {
        const int top = y * 2 * stepY;
        for (int x = 0; x < half.width; ++x) {
            const int left = x * 2 * stepX;
            const std::uint8_t* a = texel(left, top);
            const std::uint8_t* b = texel(left + stepX, top);
            const std::uint8_t* c = texel(left, top + stepY);
            const std::uint8_t* d = texel(left + stepX, top + stepY);
            for (int channel = 0; channel < 4; ++channel) {
                // Rounded to nearest: truncating would darken each level a little more.
                *out++ =
                    static_cast<std::uint8_t>((a[channel] + b[channel] + c[channel] + d[channel] + 2) / 4);
            }
        }
    }
    return half;
}

} // namespace

std::vector<Image> mipLevels(const Image& image) {
    std::vector<Image> levels;
    if (image.empty()) {
        return levels;
    }
    for (;;) {
        const Image& previous = levels.empty() ? image : levels.back();
        if (previous.width == 1 && previous.height == 1) {
            return levels;
        }
        Image next = halve(previous);
        levels.push_back(std::move(next));
    }
}

} // namespace Platform
