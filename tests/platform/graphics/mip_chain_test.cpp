/*
 * Checks the smaller levels that mipLevels computes for RGBA pictures and for one-byte coverage
 * masks: their sizes, their rounding and that both overloads agree. The returned list starts at
 * the first halved level and leaves out the picture itself.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/mip_chain.h"

using namespace Platform;

namespace {

Image picture(int width, int height, const std::vector<std::uint8_t>& rgba) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba = rgba;
    return image;
}

std::vector<std::pair<int, int>> sizesOf(const std::vector<Image>& levels) {
    std::vector<std::pair<int, int>> sizes;
    for (const Image& level : levels) {
        sizes.emplace_back(level.width, level.height);
        EXPECT_EQ(level.rgba.size(), static_cast<std::size_t>(level.width * level.height * 4));
    }
    return sizes;
}

} // namespace

// Each side is halved rounding down but never below 1, so 5 x 3 gives 2 x 1 and then 1 x 1. A
// picture of one texel, or of none, has no further levels.
TEST(MipChainTest, EachLevelHalvesThePreviousDownToOneTexel) {
    const struct {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        const Image image = picture(c.width, c.height, std::vector<std::uint8_t>(c.width * c.height * 4, 9));
        EXPECT_EQ(sizesOf(mipLevels(image)), c.sizes) << c.width << " x " << c.height;
    }
}

TEST(MipChainTest, ATexelIsTheRoundedMeanOfTheOnesItCoversAlphaIncluded) {
    // 2 x 2 red and transparent black, plus an odd last column the box filter drops.
    const Image square = picture(
        3, 2, {255, 0, 0, 255, 0, 0, 0, 0, 77, 77, 77, 77, 255, 0, 0, 255, 0, 0, 0, 0, 77, 77, 77, 77});
    const std::vector<Image> levels = mipLevels(square);
    ASSERT_EQ(levels.size(), 1u);
    // Red and alpha are both (255 + 0 + 255 + 0) / 4 = 127.5, rounded up to 128. Colour is not
    // weighted by alpha, or red would stay 255.
    EXPECT_EQ(levels[0].rgba, (std::vector<std::uint8_t>{128, 0, 0, 128}));

    // One texel thick: neighbours along the row only, never a row beyond the picture.
    const Image row = picture(4, 1, {10, 20, 30, 40, 11, 21, 31, 41, 200, 200, 200, 200, 0, 0, 0, 0});
    const std::vector<Image> halves = mipLevels(row);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0].rgba, (std::vector<std::uint8_t>{11, 21, 31, 41, 100, 100, 100, 100}));
    // Made from the rounded level above: (11 + 100) / 2 = 55.5 gives 56. Averaging the four
    // original texels would give 55.25 and so 55.
    EXPECT_EQ(halves[1].rgba, (std::vector<std::uint8_t>{56, 61, 66, 71}));
}

TEST(MipChainTest, ACoverageMaskHalvesAsTheAlphaOfItsWhitePicture) {
    // An odd size on both sides, so that dropped rows and columns and a one-texel-thick level all show.
    const int width = 7;
    const int height = 3;
    std::vector<std::uint8_t> coverage(width * height);
    std::vector<std::uint8_t> white;
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // The factor scatters the values over the byte range, wrapping from i = 7 on (259 becomes
        // 3), so that neighbours differ and a wrongly chosen texel shows.
        coverage[i] = static_cast<std::uint8_t>(i * 37 % 256);
        white.insert(white.end(), {255, 255, 255, coverage[i]});
    }
    const std::vector<Image> pictures = mipLevels(picture(width, height, white));
    const std::vector<CoverageMask> masks = mipLevels(width, height, coverage);
    ASSERT_EQ(masks.size(), pictures.size());
    for (std::size_t level = 0; level < masks.size(); ++level) {
        ASSERT_EQ(masks[level].width, pictures[level].width);
        ASSERT_EQ(masks[level].height, pictures[level].height);
        std::vector<std::uint8_t> alpha;
        // Alpha is the last of each texel's four bytes, so the walk starts at 3 and moves on by 4.
        for (std::size_t texel = 3; texel < pictures[level].rgba.size(); texel += 4) {
            alpha.push_back(pictures[level].rgba[texel]);
        }
        EXPECT_EQ(masks[level].coverage, alpha) << "level " << level + 1;
    }
}
