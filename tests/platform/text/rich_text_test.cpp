/*
 * Checks how mark-up turns into colours and faces, and which tags are left visible. Tags that are
 * understood vanish from the character list, so indices count visible characters only. The tests
 * compare a marked-up layout with a reference: expected colours, a regular letter, or the same
 * visible string laid out with mark-up turned off.
 */
#include <gtest/gtest.h>

#include "platform/text/text_engine.h"

namespace {

using Platform::TextEngine;
using Platform::TextLayout;
using Platform::TextSettings;

// Turning mark-up off lets a test lay out a string containing tags literally, as the reference for
// tags that should stay text.
TextSettings settings(bool richText = true) {
    TextSettings result;
    result.fontSize = 24.0f;
    result.richText = richText;
    return result;
}

// The glyph drawing a character; the test texts give every visible character its own glyph.
const Platform::LaidOutGlyph& glyphOf(const TextLayout& layout, int character) {
    for (const auto& glyph : layout.glyphs) {
        if (glyph.character == character) {
            return glyph;
        }
    }
    // ADD_FAILURE records the failure but does not leave the function, so a glyph still has to be
    // returned. The layout must therefore hold at least one.
    ADD_FAILURE() << "no glyph for character " << character;
    return layout.glyphs.front();
}

TEST(RichText, ColourTagsColourTheirCharactersAndKeepTheTextsAlpha) {
    TextSettings base = settings();
    base.color = {0.2f, 0.4f, 0.6f, 0.5f};
    const TextLayout layout =
        TextEngine::shared().layout("a<color=#ff000080>b<color=#00ff00>c</color>d</color>e", base);

    ASSERT_EQ(layout.characterCount(), 5);
    // A tag replaces the colour but its alpha multiplies the text's: 80 in hex is 128, so 0.5 *
    // 128 / 255 is about 0.251. Six digits mean full alpha, which leaves 0.5. The fourth entry is
    // red again because closing the inner tag returns to the enclosing colour, not to the base.
    const glm::vec4 expected[] = {base.color,
                                  {1, 0, 0, 0.5f * 128 / 255.0f},
                                  {0, 1, 0, 0.5f},
                                  {1, 0, 0, 0.5f * 128 / 255.0f},
                                  base.color};
    for (int character = 0; character < 5; ++character) {
        const glm::vec4 color = glyphOf(layout, character).color;
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(color[channel], expected[character][channel], 1e-3f) << character << "/" << channel;
        }
    }
}

TEST(RichText, BoldTagDrawsWithTheBoldFace) {
    const TextLayout regular = TextEngine::shared().layout("m", settings());
    const TextLayout bold = TextEngine::shared().layout("<b>m</b>", settings());
    ASSERT_EQ(bold.characterCount(), 1);
    EXPECT_GT(bold.characters[0].advance, regular.characters[0].advance);
    // A different place in the atlas shows that a separate glyph is drawn, not the regular one
    // with a wider advance.
    EXPECT_NE(bold.glyphs[0].uvMin, regular.glyphs[0].uvMin);
}

// Mark-up that is not understood or does not pair up is shown exactly as written.
TEST(RichText, UnknownAndUnpairedTagsStayText) {
    struct Row {
        const char* markup;
        const char* visible;
    };
    // Pairing decides tag by tag: in the row with two closing tags the first one closes the colour
    // and the second stays visible. A stray "<" does not swallow the valid tag right after it.
    const Row rows[] = {
        {"<color=#ff0000>open", "<color=#ff0000>open"},
        {"close</color>", "close</color>"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"a <b>b", "a <b>b"},
        {"<color=#ff0000>re</color>d</color>", "red</color>"},
        {"<<color=#ff0000>x</color>", "<x"},
        {"a < b > c", "a < b > c"},
    };
    for (const Row& row : rows) {
        const TextLayout markup = TextEngine::shared().layout(row.markup, settings(true));
        const TextLayout plain = TextEngine::shared().layout(row.visible, settings(false));
        // Stops before the loop if the counts differ, since the loop indexes both layouts with the
        // same index.
        ASSERT_EQ(markup.characterCount(), plain.characterCount()) << row.markup;
        for (int index = 0; index < plain.characterCount(); ++index) {
            EXPECT_NEAR(markup.characters[index].x, plain.characters[index].x, 1e-3f)
                << row.markup << " @" << index;
        }
    }
}

TEST(RichText, TurnedOffShowsTagsAsText) {
    const TextLayout layout = TextEngine::shared().layout("<b>x</b>", settings(false));
    // Three characters for the opening tag, one for the letter and four for the closing tag.
    EXPECT_EQ(layout.characterCount(), 8);
}

} // namespace
