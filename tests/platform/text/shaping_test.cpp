#include <gtest/gtest.h>

#include "platform/text/text_engine.h"

namespace {

using Platform::LaidOutGlyph;
using Platform::TextEngine;
using Platform::TextLayout;
using Platform::TextSettings;

TextSettings shapingSettings() {
    TextSettings result;
    result.fontSize = 40.0f;
    return result;
}

std::vector<const LaidOutGlyph*> glyphsOf(const TextLayout& layout, int character) {
    std::vector<const LaidOutGlyph*> result;
    for (const auto& glyph : layout.glyphs) {
        if (glyph.character == character) {
            result.push_back(&glyph);
        }
    }
    return result;
}

TEST(Shaping, ArabicRunsRightToLeftInJoinedForms) {
    // beh, yeh, teh: initial, medial and final forms when joined.
    const char* letters[] = {"\u0628", "\u064A", "\u062A"};
    const TextLayout word = TextEngine::shared().layout("\u0628\u064A\u062A", shapingSettings());

    ASSERT_EQ(word.characterCount(), 3);
    ASSERT_EQ(word.glyphs.size(), 3u);
    for (int index = 0; index < 3; ++index) {
        ASSERT_EQ(glyphsOf(word, index).size(), 1u);
        const TextLayout alone = TextEngine::shared().layout(letters[index], shapingSettings());
        EXPECT_NE(glyphsOf(word, index)[0]->uvMin, alone.glyphs[0].uvMin)
            << "letter " << index << " is isolated";
    }
    // The first letter is rightmost and the cursor walks leftwards.
    EXPECT_GT(glyphsOf(word, 0)[0]->max.x, glyphsOf(word, 1)[0]->max.x);
    EXPECT_GT(glyphsOf(word, 1)[0]->max.x, glyphsOf(word, 2)[0]->max.x);
    EXPECT_GT(word.characters[0].x, word.characters[1].x);
    EXPECT_GT(word.characters[1].x, word.characters[2].x);
    EXPECT_NEAR(word.characters[1].x + word.characters[1].advance, word.characters[0].x, 1e-3f);

    // A bold first letter is shaped in a run of its own yet keeps its place and its joined form.
    const TextLayout mixed = TextEngine::shared().layout("<b>\u0628</b>\u064A\u062A", shapingSettings());
    const TextLayout boldAlone = TextEngine::shared().layout("<b>\u0628</b>", shapingSettings());
    ASSERT_EQ(glyphsOf(mixed, 0).size(), 1u);
    EXPECT_GT(glyphsOf(mixed, 0)[0]->min.x, glyphsOf(mixed, 1)[0]->min.x);
    EXPECT_NE(glyphsOf(mixed, 0)[0]->uvMin, boldAlone.glyphs[0].uvMin);
}

TEST(Shaping, DigitsAndLatinInsideArabicKeepTheirOrder) {
    // "number 123 abc" with an Arabic word first: the paragraph runs right to left.
    const TextLayout layout = TextEngine::shared().layout("\u0639\u062F\u062F 123 abc", shapingSettings());
    ASSERT_EQ(layout.characterCount(), 11);
    const auto& c = layout.characters;
    EXPECT_LT(c[4].x, c[5].x); // 1 < 2 < 3
    EXPECT_LT(c[5].x, c[6].x);
    EXPECT_LT(c[8].x, c[9].x); // a < b < c
    EXPECT_LT(c[9].x, c[10].x);
    EXPECT_LT(c[10].x, c[4].x); // the later Latin word sits left of the digits
    EXPECT_LT(c[6].x, c[2].x);  // and the digits left of the Arabic word
    EXPECT_GT(c[0].x, c[2].x);
}

TEST(Shaping, DevanagariConjunctIsOneCluster) {
    // ka, virama, ssa.
    const TextLayout layout = TextEngine::shared().layout("\u0915\u094D\u0937", shapingSettings());
    ASSERT_EQ(layout.characterCount(), 3);
    float width = 0.0f;
    for (const auto& character : layout.characters) {
        EXPECT_EQ(character.cluster, 0);
        width += character.advance;
    }
    ASSERT_FALSE(layout.glyphs.empty());
    for (const auto& glyph : layout.glyphs) {
        EXPECT_EQ(glyph.character, 0);
    }
    EXPECT_NEAR(layout.characters[1].x, layout.characters[0].x + layout.characters[0].advance, 1e-3f);
    EXPECT_NEAR(width, layout.lines[0].width, 1e-3f);
}

TEST(Shaping, ThaiToneMarkStacksAboveTheUpperVowel) {
    // tho thahan with mai ek alone, then with sara ii under the mai ek.
    const TextLayout toneOnly = TextEngine::shared().layout("\u0E17\u0E48", shapingSettings());
    const TextLayout stacked = TextEngine::shared().layout("\u0E17\u0E35\u0E48", shapingSettings());
    ASSERT_EQ(glyphsOf(toneOnly, 0).size(), 2u);
    ASSERT_EQ(glyphsOf(stacked, 0).size(), 3u);
    const LaidOutGlyph& vowel = *glyphsOf(stacked, 0)[1];
    const LaidOutGlyph& tone = *glyphsOf(stacked, 0)[2];
    EXPECT_GT(tone.min.y, glyphsOf(toneOnly, 0)[1]->min.y);
    EXPECT_GE(tone.min.y, vowel.min.y + 0.5f * (vowel.max.y - vowel.min.y));
}

} // namespace
