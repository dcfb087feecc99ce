#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <hb.h>
#include <unicode/ubidi.h>

#include "platform/text/font_face.h"
#include "platform/text/font_fallback.h"
#include "platform/text/rich_text.h"
#include "platform/text/unicode_text.h"

namespace Platform::TextInternal {

// One glyph in ems; cluster is the paragraph index of its cluster's first character. A glyph without a
// face stands for characters no font could draw: it keeps their place and has no width.
struct ShapedGlyph {
    FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    int cluster = 0;
    float advance = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// Characters shaped together: one bidi level, one script, one face. Its glyphs are in visual order.
struct ShapingRun {
    int start = 0;
    int end = 0;
    FontFace* face = nullptr;
    bool rightToLeft = false;
    int firstGlyph = 0;
    int glyphEnd = 0;
};

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using BidiHandle = std::unique_ptr<UBiDi, BidiDeleter>;

// The paragraph in UTF-16 and ICU's bidi analysis, which points into that text: kept together on the heap
// so that moving the paragraph never moves the text under ICU.
struct BidiText {
    Utf16Text utf16;
    BidiHandle bidi; // null when ICU could not analyse the text: it is then laid out left to right
};

// A paragraph (text between line breaks) itemised and shaped once, independent of the font size: every
// size and every line breaking of the layout works from it.
struct ShapedParagraph {
    int firstCharacter = 0; // index of its first character in the whole text
    std::u32string text;
    std::vector<ShapingRun> runs;
    std::vector<ShapedGlyph> glyphs;
    // Per character:
    std::vector<float> advance; // its share of its cluster's width, in ems
    std::vector<int> clusterStart;
    std::vector<int> clusterSize; // characters in its cluster
    std::vector<int> run;
    std::vector<bool> whitespace;
    std::vector<bool> breakBefore; // a line may start here; empty when the text is not wrapped

    std::unique_ptr<BidiText> bidiText;
    bool rightToLeft = false; // the paragraph's base direction
    FontFace* primaryFace = nullptr;

    int length() const { return static_cast<int>(text.size()); }
    const Utf16Text& utf16() const { return bidiText->utf16; }
    UBiDi* bidi() const { return bidiText->bidi.get(); }
};

struct ShapingContext {
    FontFallback& fonts;
    hb_buffer_t* buffer;
    hb_language_t language;
    bool bold;
};

ShapedParagraph shapeParagraph(std::u32string_view text, std::span<const CharacterStyle> styles,
                               int firstCharacter, ShapingContext& context);

} // namespace Platform::TextInternal
