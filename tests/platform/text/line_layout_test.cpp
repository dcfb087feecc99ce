/*
 * Checks where the layout puts lines and characters: explicit breaks, word wrap, alignment,
 * automatic sizing and the degenerate inputs. Most expected positions are derived from widths and
 * heights that the engine itself measures, so the tests hold without knowing the font's metrics.
 * The tests use one shared engine and pass complete settings with each layout call. Layout y grows
 * upwards, so with the box's top at 0 the lower lines have negative tops.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/text/text_engine.h"

namespace {

using Platform::TextAlignment;
using Platform::TextEngine;
using Platform::TextLayout;
using Platform::TextSettings;

// With the pivot in the top-left corner the first line starts at exactly (0, 0), so tests can
// state positions without adding an offset for the box.
TextSettings boxed(glm::vec2 box, TextAlignment alignment = TextAlignment::UpperLeft) {
    TextSettings result;
    result.fontSize = 20.0f;
    result.box = box;
    result.pivot = {0.0f, 1.0f}; // top-left corner: the box spans x 0..w, y -h..0
    result.alignment = alignment;
    return result;
}

// Measures a string on one line, without giving it a box, and returns the block's width. Only the
// font size is set, so it must equal the size used in the layout being compared; both default to
// 20 here.
float widthOf(const char* text, float fontSize = 20.0f) {
    TextSettings settings;
    settings.fontSize = fontSize;
    return TextEngine::shared().layout(text, settings).size.x;
}

TEST(LineLayout, ExplicitBreakStartsALineBelowAtTheLeftEdge) {
    TextSettings settings = boxed({300, 200});
    // Laid out before the line spacing changes, so its line height is the unscaled reference for
    // the factor 1.5 below.
    const TextLayout single = TextEngine::shared().layout("ab", settings);
    settings.lineSpacing = 1.5f;
    const TextLayout layout = TextEngine::shared().layout("ab\ncd", settings);

    ASSERT_EQ(layout.characterCount(), 5);
    ASSERT_EQ(layout.lineCount(), 2);
    const auto& c = layout.characters;
    const auto& lines = layout.lines;
    EXPECT_EQ(lines[0].firstCharacter, 0);
    EXPECT_EQ(lines[0].characterCount, 3); // the break belongs to the line it ends
    EXPECT_EQ(lines[1].firstCharacter, 3);
    EXPECT_EQ(lines[1].characterCount, 2);

    EXPECT_FLOAT_EQ(lines[0].top, 0.0f);
    EXPECT_NEAR(lines[0].height, 1.5f * single.lines[0].height, 1e-3f);
    EXPECT_NEAR(lines[1].top, -lines[0].height, 1e-3f);
    // The last line counts with its spacing too, so the block is two full scaled line heights and
    // not one plus an unscaled line.
    EXPECT_NEAR(layout.size.y, 2 * lines[0].height, 1e-3f);

    EXPECT_FLOAT_EQ(c[0].x, 0.0f);
    EXPECT_NEAR(c[1].x, c[0].advance, 1e-3f);
    EXPECT_NEAR(c[2].x, c[1].x + c[1].advance, 1e-3f); // the break sits after "ab"
    EXPECT_FLOAT_EQ(c[3].x, 0.0f);
    EXPECT_NEAR(c[4].x, c[3].advance, 1e-3f);
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(c[index].line, index < 3 ? 0 : 1);
        // A character's y is the top of its line, not the baseline. All characters of a line share
        // it, whatever their shape.
        EXPECT_FLOAT_EQ(c[index].y, lines[c[index].line].top);
    }
    // Glyphs sit on each line's baseline, between the line's top and bottom.
    for (const auto& glyph : layout.glyphs) {
        const auto& line = lines[c[glyph.character].line];
        EXPECT_LE(glyph.max.y, line.top);
        EXPECT_GE(glyph.min.y, line.top - line.height);
    }
}

TEST(LineLayout, WrapsAtWordsWhenTheBoxIsTooNarrow) {
    // Halfway between the two widths, one word surely fits and both surely do not. Were they 40
    // and 90, the box would be 65 wide.
    const float box = (widthOf("hello") + widthOf("hello world")) * 0.5f;
    const TextLayout layout = TextEngine::shared().layout("hello world", boxed({box, 200}));

    ASSERT_EQ(layout.lineCount(), 2);
    // The space at index 5 stays on the first line, so the second line begins at 6, the "w", and
    // is not indented by the space.
    EXPECT_EQ(layout.lines[1].firstCharacter, 6);
    EXPECT_NEAR(layout.lines[0].width, widthOf("hello"), 1e-3f); // the trailing space does not count
    EXPECT_FLOAT_EQ(layout.characters[6].x, 0.0f);
    EXPECT_EQ(layout.characters[6].line, 1);
    EXPECT_NEAR(layout.characters[6].y, -layout.lines[0].height, 1e-3f);

    TextSettings unwrapped = boxed({box, 200});
    // The same narrow box with wrapping off keeps one line and lets it run past the edge, which
    // shows that the width alone does not break lines.
    unwrapped.wrap = false;
    EXPECT_EQ(TextEngine::shared().layout("hello world", unwrapped).lineCount(), 1);
}

TEST(LineLayout, WordWiderThanTheBoxSplitsBetweenLetters) {
    // Two lines of 0.45 hold at most 0.9 of the word, so a third is needed. Three hold up to 1.35,
    // which leaves slack for letters that do not fill a line exactly.
    const float box = widthOf("abcdefghij") * 0.45f;
    const TextLayout layout = TextEngine::shared().layout("abcdefghij", boxed({box, 500}));
    ASSERT_EQ(layout.characterCount(), 10);
    EXPECT_EQ(layout.lineCount(), 3);
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, box + 1e-3f);
        // An empty line would mean that the split made no progress through the word.
        EXPECT_GT(line.characterCount, 0);
    }
}

TEST(LineLayout, AlignsTheBlockInTheBox) {
    struct Row {
        TextAlignment alignment;
        float left; // of the line, as a fraction of the free width
        float top;  // of the block, as a fraction of the free height, from the top
    };
    const Row rows[] = {
        {TextAlignment::UpperLeft, 0, 0},          {TextAlignment::UpperCenter, 0.5f, 0},
        {TextAlignment::UpperRight, 1, 0},         {TextAlignment::MiddleLeft, 0, 0.5f},
        {TextAlignment::MiddleCenter, 0.5f, 0.5f}, {TextAlignment::MiddleRight, 1, 0.5f},
        {TextAlignment::LowerLeft, 0, 1},          {TextAlignment::LowerCenter, 0.5f, 1},
        {TextAlignment::LowerRight, 1, 1},
    };
    const glm::vec2 box{200, 100};
    for (const Row& row : rows) {
        TextSettings settings = boxed(box, row.alignment);
        // A quarter of the width 200 lies left of the origin (50) and three quarters of the height
        // 100 below it (75). An off-centre pivot tells errors in x and y apart.
        settings.pivot = {0.25f, 0.75f}; // box spans x -50..150, y -75..25
        const TextLayout layout = TextEngine::shared().layout("Hi", settings);
        const float freeWidth = box.x - layout.lines[0].width;
        const float freeHeight = box.y - layout.size.y;
        EXPECT_NEAR(layout.characters[0].x, -50 + row.left * freeWidth, 1e-3f)
            << static_cast<int>(row.alignment);
        EXPECT_NEAR(layout.lines[0].top, 25 - row.top * freeHeight, 1e-3f) << static_cast<int>(row.alignment);
    }
}

TEST(LineLayout, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings settings = boxed({160, 90});
    settings.autoSize = true;
    settings.autoSizeMin = 6;
    settings.autoSizeMax = 80;
    const char* text = "Safely guide twelve cars to their destination.";
    const TextLayout fitted = TextEngine::shared().layout(text, settings);

    // Strictly between the limits, so the size comes from the search and not from clamping at
    // either end.
    EXPECT_GT(fitted.fontSizeUsed, settings.autoSizeMin);
    EXPECT_LT(fitted.fontSizeUsed, settings.autoSizeMax);
    EXPECT_LE(fitted.size.x, settings.box.x);
    EXPECT_LE(fitted.size.y, settings.box.y);

    TextSettings larger = settings;
    larger.autoSize = false;
    // One unit more must overflow in at least one direction. That bounds how far below the true
    // maximum the search may stop, without fixing its step.
    larger.fontSize = fitted.fontSizeUsed + 1;
    const TextLayout tooLarge = TextEngine::shared().layout(text, larger);
    EXPECT_TRUE(tooLarge.size.x > settings.box.x || tooLarge.size.y > settings.box.y);

    // Nothing fits: the minimum; everything fits: the maximum.
    settings.box = {10, 5};
    // The minimum is a floor: the text keeps size 6 even though it then overflows the box.
    EXPECT_FLOAT_EQ(TextEngine::shared().layout(text, settings).fontSizeUsed, 6);
    settings.box = {5000, 5000};
    EXPECT_FLOAT_EQ(TextEngine::shared().layout(text, settings).fontSizeUsed, 80);
}

TEST(LineLayout, NonPositiveSizeWarnsAndStillPlacesEveryCharacter) {
    // Must exist before the layout call, or the warning would be logged with nothing capturing it.
    Platform::LogCapture log;
    TextSettings settings = boxed({100, 100});
    settings.fontSize = 0;
    const TextLayout layout = TextEngine::shared().layout("abc", settings);
    // Characters are still reported, one per letter, so code that looks up positions by index
    // finds an entry although nothing is drawn.
    EXPECT_EQ(layout.characterCount(), 3);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_TRUE(log.contains("font size 0"));
}

TEST(LineLayout, EmptyTextHasNoLines) {
    const TextLayout layout = TextEngine::shared().layout("", boxed({100, 100}));
    EXPECT_EQ(layout.characterCount(), 0);
    EXPECT_EQ(layout.lineCount(), 0);
    EXPECT_EQ(layout.size, glm::vec2(0.0f));
}

} // namespace
