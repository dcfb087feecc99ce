/*
 * Lays out short strings and then inspects the atlas pages behind them, taking a page's version
 * counter as the sign that it was written to. Each test builds its own engine, so page counts and
 * versions are not affected by glyphs another test has used. A layout call has to come first,
 * since it puts the glyphs on a page; the page index and texture coordinates in each laid-out
 * glyph then lead back to the stored coverage.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/text/text_engine.h"

namespace {

using Platform::GlyphAtlas;
using Platform::TextEngine;
using Platform::TextSettings;

// Adds up the versions of all pages, so a write shows wherever the glyph lands, even on a page
// added later.
std::uint64_t totalVersion(const TextEngine& engine) {
    std::uint64_t total = 0;
    for (int page = 0; page < engine.atlasPageCount(); ++page) {
        total += engine.atlasPage(page).version;
    }
    return total;
}

TEST(GlyphAtlas, GrowsForNewGlyphsOnly) {
    TextEngine engine;
    TextSettings settings;
    settings.fontSize = 32;
    engine.layout("abc", settings);
    ASSERT_EQ(engine.atlasPageCount(), 1);
    const std::uint64_t afterFirst = totalVersion(engine);
    EXPECT_GT(afterFirst, 0u);

    engine.layout("abc", settings);
    engine.layout("cab", settings); // new text, same glyphs
    settings.alignment = Platform::TextAlignment::LowerRight;
    engine.layout("abc", settings); // new settings, same glyphs
    EXPECT_EQ(totalVersion(engine), afterFirst);

    engine.layout("xyz", settings);
    const std::uint64_t afterNewLetters = totalVersion(engine);
    EXPECT_GT(afterNewLetters, afterFirst);
    // Size is part of what identifies a stored glyph: "abc" is already present at 32, yet asking
    // for it at 48 has to write again.
    settings.fontSize = 48;
    engine.layout("abc", settings);
    EXPECT_GT(totalVersion(engine), afterNewLetters);
}

// The quad's texture rectangle holds the glyph's coverage and its padding stays clear.
TEST(GlyphAtlas, QuadsPointAtTheirCoverage) {
    TextEngine engine;
    TextSettings settings;
    settings.fontSize = 40;
    const auto layout = engine.layout("Hg", settings);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    for (const auto& glyph : layout.glyphs) {
        const GlyphAtlas& page = engine.atlasPage(glyph.page);
        // Adding 0.5 before the cast rounds to the nearest texel. A product of 11.9999 would
        // otherwise be cut to 11 and shift the rectangle by one column.
        const int left = static_cast<int>(glyph.uvMin.x * page.width + 0.5f);
        const int right = static_cast<int>(glyph.uvMax.x * page.width + 0.5f);
        // Coverage rows count downwards while layout y grows upwards, so the quad's upper edge,
        // uvMax.y, gives the smaller row.
        const int top = static_cast<int>(glyph.uvMax.y * page.height + 0.5f);
        const int bottom = static_cast<int>(glyph.uvMin.y * page.height + 0.5f);
        EXPECT_NEAR(right - left, glyph.max.x - glyph.min.x, 1e-3f);
        EXPECT_NEAR(bottom - top, glyph.max.y - glyph.min.y, 1e-3f);
        int inside = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                inside += page.coverage[y * page.width + x] > 0;
            }
        }
        // A loose lower bound that does not depend on exact letter shapes: a 20 x 32 rectangle has
        // 640 texels, so more than 80 must be covered.
        EXPECT_GT(inside, (right - left) * (bottom - top) / 8);
        for (int x = left - 1; x <= right; ++x) {
            EXPECT_EQ(page.coverage[(bottom)*page.width + x], 0) << "row below the glyph";
        }
    }
}

TEST(GlyphAtlas, AskingForAMissingPageIsAnError) {
    Platform::LogCapture log;
    TextEngine engine;
    EXPECT_EQ(engine.atlasPage(3).width, 0);
    EXPECT_TRUE(log.contains("no atlas page 3"));
}

} // namespace
