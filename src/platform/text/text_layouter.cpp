/*
 * Lays out a text in stages: the settings are checked, mark-up is removed, each paragraph is
 * shaped in ems, the font size is chosen, lines are broken and measured, and LineComposer turns
 * them into glyph quads and cursor entries. Shaping does not depend on the size, so the auto-size
 * search only breaks and measures the same paragraphs again. Positions are pixels from the pivot
 * with y up. The HarfBuzz buffer and the break iterators are reused between calls without a lock,
 * so one layouter must not run two layouts at once.
 */
#include "platform/text/text_layouter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "platform/text/font_catalog.h"
#include "platform/text/line_breaker.h"
#include "platform/text/rich_text.h"
#include "platform/text/shaped_paragraph.h"
#include "platform/text/unicode_text.h"

namespace Platform::TextInternal {

namespace {

// Metrics of a line no font could be opened for, so such text still takes room.
constexpr FontMetrics noFontMetrics{0.8f, -0.2f, 1.0f};

// A block that overshoots its box by less than this still fits.
constexpr float fitTolerance = 0.01f;

// A line as broken for one font size. Its sizes become pixels only when multiplied by that same
// size; composing at another would no longer match the wrap width.
struct MeasuredLine {
    int paragraph = 0;
    // Counted in characters from the paragraph's start, end excluded; add firstCharacter to index
    // the whole text.
    LineSpan span;
    float width = 0.0f;  // ems, trailing white space not counted
    float height = 0.0f; // ems, line spacing included
};

// Every line takes the primary face's line height, whichever fallback faces draw on it, so a box sized
// for one language keeps its lines in every other.
const FontMetrics& lineMetrics(const ShapedParagraph& paragraph) {
    return paragraph.primaryFace ? paragraph.primaryFace->metrics() : noFontMetrics;
}

// maxWidth is in ems, infinity for no wrapping. Lines come out paragraph after paragraph, which
// layout relies on to stack them and to find each paragraph's last line.
std::vector<MeasuredLine> measureLines(const std::vector<ShapedParagraph>& paragraphs, float maxWidth,
                                       float lineSpacing) {
    std::vector<MeasuredLine> lines;
    for (int index = 0; index < static_cast<int>(paragraphs.size()); ++index) {
        for (const LineSpan span : breakLines(paragraphs[index], maxWidth)) {
            const ShapedParagraph& paragraph = paragraphs[index];
            lines.push_back(MeasuredLine{index, span, lineWidth(paragraph, span),
                                         lineMetrics(paragraph).lineHeight * lineSpacing});
        }
    }
    return lines;
}

// The widest line gives the width and the heights add up. A space hanging past the edge cannot
// make a block too wide, since line widths leave it out.
glm::vec2 blockSize(const std::vector<MeasuredLine>& lines, float fontSize) {
    glm::vec2 size{0.0f};
    for (const MeasuredLine& line : lines) {
        size.x = std::max(size.x, line.width * fontSize);
        size.y += line.height * fontSize;
    }
    return size;
}

// Converts the box width to ems: 200 px hold 10 ems at 20 px but only 5 at 40 px. The negated
// comparisons also send NaN to the unwrapped case, and a font size of 0 is never divided by.
float wrapWidth(const TextSettings& settings, float fontSize) {
    if (!settings.wrap || !(settings.box.x > 0.0f) || !(fontSize > 0.0f)) {
        return std::numeric_limits<float>::infinity();
    }
    return settings.box.x / fontSize;
}

// The lines are broken anew for each size tried, because a larger size leaves fewer ems per line
// and can add lines.
bool fitsBox(const std::vector<ShapedParagraph>& paragraphs, const TextSettings& settings, float fontSize) {
    const glm::vec2 size =
        blockSize(measureLines(paragraphs, wrapWidth(settings, fontSize), settings.lineSpacing), fontSize);
    return size.x <= settings.box.x + fitTolerance && size.y <= settings.box.y + fitTolerance;
}

// The largest whole size in [min, max] whose block fits; the minimum when none does.
float autoSize(const std::vector<ShapedParagraph>& paragraphs, const TextSettings& settings) {
    // Stays the answer when no whole size lies in the range: 10.2 to 10.8 gives the bounds 11 and
    // 10, and the loop does not run.
    float best = settings.autoSizeMin;
    int low = static_cast<int>(std::ceil(settings.autoSizeMin));
    int high = static_cast<int>(std::floor(settings.autoSizeMax));
    // Bisection, which relies on sizes below a fitting one fitting too. For 10 to 40 it tries 25;
    // if that fits, 26 to 40 remain and 33 is next, so five tries at most settle the 31 sizes.
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (fitsBox(paragraphs, settings, static_cast<float>(middle))) {
            best = static_cast<float>(middle);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

// The line's glyphs in visual order: ICU's visual runs, and in each the shaping runs' glyphs in the run's
// direction.
std::vector<const ShapedGlyph*> visualOrder(const ShapedParagraph& paragraph, LineSpan span) {
    std::vector<const ShapedGlyph*> glyphs;
    // Adds the glyphs of one directional stretch, end excluded. Right-to-left text takes its
    // shaping runs last to first, so runs 2 to 4 come out as 4, 3, 2; within a run the stored
    // order is kept, as HarfBuzz already emits such runs in visual order.
    const auto appendRange = [&](int start, int end, bool rightToLeft) {
        if (start >= end) {
            return;
        }
        const int firstRun = paragraph.run[start];
        const int lastRun = paragraph.run[end - 1];
        for (int step = 0; step <= lastRun - firstRun; ++step) {
            const ShapingRun& run = paragraph.runs[rightToLeft ? lastRun - step : firstRun + step];
            for (int index = run.firstGlyph; index < run.glyphEnd; ++index) {
                const ShapedGlyph& glyph = paragraph.glyphs[index];
                // A shaping run can cross a line break, so glyphs whose cluster lies outside the
                // range are left to another line.
                if (glyph.cluster >= start && glyph.cluster < end) {
                    glyphs.push_back(&glyph);
                }
            }
        }
    };
    const Utf16Text& utf16 = paragraph.utf16();
    UErrorCode status = U_ZERO_ERROR;
    BidiHandle line(paragraph.bidi() ? ubidi_openSized(0, 0, &status) : nullptr);
    const std::int32_t lineStart = utf16.unitOfCharacter[span.start];
    if (line) {
        // ICU counts UTF-16 units, so the span goes through the index map, whose extra end entry
        // covers a line reaching the paragraph's end.
        ubidi_setLine(paragraph.bidi(), lineStart, utf16.unitOfCharacter[span.end], line.get(), &status);
    }
    // -1 stands for no usable line object. The characters are then taken in logical order, left to
    // right: the reordering is lost, but not the text.
    const std::int32_t runCount = line && U_SUCCESS(status) ? ubidi_countRuns(line.get(), &status) : -1;
    if (runCount < 0 || U_FAILURE(status)) {
        appendRange(span.start, span.end, false);
        return glyphs;
    }
    for (std::int32_t index = 0; index < runCount; ++index) {
        std::int32_t logicalStart = 0;
        std::int32_t length = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(line.get(), index, &logicalStart, &length);
        appendRange(utf16.characterOfUnit[lineStart + logicalStart],
                    utf16.characterOfUnit[lineStart + logicalStart + length], direction == UBIDI_RTL);
    }
    return glyphs;
}

// For a box from -100 that is 200 wide and content of 120, centring gives -60 and right alignment
// -20. Content wider than the box hangs out equally on both sides when centred, and on the left
// when right-aligned.
float alignedLeft(TextAlignment alignment, float boxLeft, float boxWidth, float contentWidth) {
    switch (alignment) {
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        return boxLeft + (boxWidth - contentWidth) * 0.5f;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return boxLeft + boxWidth - contentWidth;
    default:
        return boxLeft;
    }
}

// With y up, moving down subtracts. For a box top of 50, a height of 100 and a block of 60, the
// middle band gives 30 and the lower band 10, so the block ends at -50, the bottom of the box.
float blockTop(TextAlignment alignment, float boxTop, float boxHeight, float blockHeight) {
    switch (alignment) {
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
        return boxTop - (boxHeight - blockHeight) * 0.5f;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return boxTop - boxHeight + blockHeight;
    default:
        return boxTop;
    }
}

glm::vec4 glyphColor(const CharacterStyle& style, const glm::vec4& base) {
    if (!style.hasColor) {
        return base;
    }
    // The mark-up picks the hue; the text's own alpha still fades it with the rest.
    return glm::vec4(style.color.x, style.color.y, style.color.z, style.color.w * base.w);
}

// Places one measured line: glyph quads from the atlas and the cursor of every character on it.
class LineComposer {
public:
    // Keeps references, so the text, settings, cache and layout must outlive the composer. The
    // glyph size is counted in 64ths of a pixel: 14.5 px becomes 928.
    LineComposer(GlyphCache& glyphs, const StyledText& styled, const TextSettings& settings, float fontSize,
                 TextLayout& layout)
        : glyphs_(glyphs), styled_(styled), settings_(settings), fontSize_(fontSize),
          size64_(static_cast<int>(std::lround(fontSize * 64.0f))), layout_(layout) {}

    // Works in two passes: visual order moves the pen and notes where each cluster begins, then
    // logical order fills the cursor entries from those notes. layout.characters must already have
    // its full size, since entries are written by index.
    void compose(const ShapedParagraph& paragraph, const MeasuredLine& measured, float top,
                 bool endsWithBreak) {
        const FontMetrics& metrics = lineMetrics(paragraph);
        const float height = measured.height * fontSize_;
        // With the fallback metrics at 20 px and spacing 1.5, the line is 30 px high and the
        // extent 20, so 5 px stay free above and the baseline lies 5 + 16 = 21 px below top.
        const float extent = (metrics.ascender - metrics.descender) * fontSize_;
        // Extra line spacing is shared above and below the glyphs.
        const float baseline = top - (height - extent) * 0.5f - metrics.ascender * fontSize_;
        const LineSpan span = measured.span;
        const int lineIndex = layout_.lineCount();

        // RTL paragraphs keep trailing white space on the left; alignment places only the visible part.
        const float trailing = trailingWhitespaceWidth(paragraph, span) * fontSize_;
        const float contentLeft = paragraph.rightToLeft ? trailing : 0.0f;
        const float boxLeft = -settings_.pivot.x * settings_.box.x;
        // In right-to-left text the pen starts early by the trailing white space: with 6 px of it
        // and an aligned edge at -100, the pen starts at -106 and the visible part at -100.
        const float origin =
            alignedLeft(settings_.alignment, boxLeft, settings_.box.x, measured.width * fontSize_) -
            contentLeft;

        // Indexed by place in the paragraph, not in the line. A cluster without a glyph on this
        // line keeps the line's origin.
        std::vector<float> clusterLeft(paragraph.length(), origin);
        std::vector<bool> placed(paragraph.length(), false);
        float pen = origin;
        for (const ShapedGlyph* glyph : visualOrder(paragraph, span)) {
            // A cluster can hold several glyphs, such as a letter and its marks; the first in
            // visual order gives its left edge.
            if (!placed[glyph->cluster]) {
                placed[glyph->cluster] = true;
                clusterLeft[glyph->cluster] = pen;
            }
            emitGlyph(paragraph, *glyph, pen, baseline);
            pen += glyph->advance * fontSize_;
        }

        for (int index = span.start; index < span.end; ++index) {
            const int cluster = paragraph.clusterStart[index];
            const int count = paragraph.clusterSize[index];
            const int order = index - cluster;
            const bool rightToLeft = paragraph.runs[paragraph.run[index]].rightToLeft;
            // The characters of a cluster stand side by side in equal shares, so a cursor can stop
            // inside a ligature. Three shares of 10 px give offsets 0, 10, 20 left to right and
            // 20, 10, 0 right to left.
            const float share = paragraph.advance[index] * fontSize_;
            const float x =
                clusterLeft[cluster] + static_cast<float>(rightToLeft ? count - 1 - order : order) * share;
            layout_.characters[paragraph.firstCharacter + index] =
                CharacterInfo{x, top, share, lineIndex, paragraph.firstCharacter + cluster};
        }
        int characterCount = span.end - span.start;
        // The newline is in no paragraph, so its entry is written here, with zero width and itself
        // as its cluster.
        if (endsWithBreak) {
            // The line break sits where the paragraph's text ends: right of LTR text, left of RTL text.
            const int breakIndex = paragraph.firstCharacter + paragraph.length();
            layout_.characters[breakIndex] =
                CharacterInfo{paragraph.rightToLeft ? origin : pen, top, 0.0f, lineIndex, breakIndex};
            ++characterCount;
        }
        layout_.lines.push_back(LineInfo{paragraph.firstCharacter + span.start, characterCount, top, height,
                                         baseline, measured.width * fontSize_});
    }

private:
    GlyphCache& glyphs_;
    const StyledText& styled_;
    const TextSettings& settings_;
    float fontSize_;
    int size64_;
    TextLayout& layout_;

    void emitGlyph(const ShapedParagraph& paragraph, const ShapedGlyph& glyph, float pen, float baseline) {
        // Only the quad is skipped; compose still advances the pen, which is how a font size of 0
        // places characters without drawing.
        if (!glyph.face || size64_ <= 0) {
            return;
        }
        const CachedGlyph& cached = glyphs_.glyph(*glyph.face, glyph.glyph, size64_);
        if (cached.empty) {
            return;
        }
        const float x = pen + glyph.offsetX * fontSize_ + static_cast<float>(cached.left);
        const float y = baseline + glyph.offsetY * fontSize_ + static_cast<float>(cached.top);
        const float pageSize = static_cast<float>(glyphs_.atlas().pageSize());
        const glm::vec2 texel{static_cast<float>(cached.placement.x), static_cast<float>(cached.placement.y)};
        const glm::vec2 extent{static_cast<float>(cached.width), static_cast<float>(cached.height)};
        LaidOutGlyph quad;
        quad.min = {x, y - extent.y};
        quad.max = {x + extent.x, y};
        quad.page = cached.placement.page;
        // The bottom edge takes the larger v, as texel rows run down while y runs up. A 10 by 12
        // glyph at (64, 32) on a 1024 page gets uvMin (64, 44) / 1024 and uvMax (74, 32) / 1024.
        quad.uvMin = glm::vec2(texel.x, texel.y + extent.y) / pageSize;
        quad.uvMax = glm::vec2(texel.x + extent.x, texel.y) / pageSize;
        const int character = paragraph.firstCharacter + glyph.cluster;
        // Styles are indexed over the whole text. A ligature takes one colour, that of the
        // character its cluster names, even if the mark-up changes inside it.
        quad.color = glyphColor(styled_.styles[character], settings_.color);
        quad.character = character;
        layout_.glyphs.push_back(quad);
    }
};

// Turns pt_BR into the hyphenated pt-BR. The parameter is a copy, so the settings keep the
// underscore form that lineBreaker passes to ICU.
std::string harfBuzzLanguageTag(std::string language) {
    std::replace(language.begin(), language.end(), '_', '-');
    return language;
}

// Sizes that make no sense are reported; a font size that is not positive draws nothing but still places
// every character.
TextSettings checkedSettings(const TextSettings& settings) {
    TextSettings checked = settings;
    // The negated comparison refuses NaN along with 0 and negative sizes. With auto-size on,
    // fontSize is not used and goes unchecked.
    if (!checked.autoSize && !(checked.fontSize > 0.0f && std::isfinite(checked.fontSize))) {
        Log::warning("Text: font size " + std::to_string(settings.fontSize) +
                     " is not a positive size; nothing is drawn");
        checked.fontSize = 0.0f;
    }
    if (checked.autoSize) {
        // Below a pixel nothing is readable, so that is the smallest size the search tries.
        checked.autoSizeMin = checked.autoSizeMin >= 1.0f ? checked.autoSizeMin : 1.0f;
        // The minimum is settled first because the maximum is held against it: 0.5 to 0.8 becomes
        // 1 to 1. A NaN maximum fails the comparison and becomes the minimum too.
        if (!(checked.autoSizeMax >= checked.autoSizeMin)) {
            Log::warning("Text: auto-size maximum " + std::to_string(settings.autoSizeMax) +
                         " is below its minimum " + std::to_string(checked.autoSizeMin) +
                         "; the minimum is used");
            checked.autoSizeMax = checked.autoSizeMin;
        }
    }
    if (!std::isfinite(checked.lineSpacing)) {
        Log::warning("Text: line spacing is not a number; 1 is used");
        checked.lineSpacing = 1.0f;
    }
    return checked;
}

} // namespace

// The layouter owns its HarfBuzz buffer and destroys it in the destructor; the font library and
// glyph cache are borrowed and must outlive it.
TextLayouter::TextLayouter(FontLibrary& fonts, GlyphCache& glyphs)
    : fonts_(fonts), glyphs_(glyphs), buffer_(hb_buffer_create()) {}

TextLayouter::~TextLayouter() {
    hb_buffer_destroy(buffer_);
}

// The map owns one iterator per language and callers borrow it. After a failure the entry stays
// null, so the next call tries again, and shapeParagraphs takes null as no break opportunities to
// collect.
icu::BreakIterator* TextLayouter::lineBreaker(const std::string& language) {
    auto& breaker = lineBreakers_[language];
    if (!breaker) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = language.empty() ? icu::Locale::getRoot() : icu::Locale(language.c_str());
        breaker.reset(icu::BreakIterator::createLineInstance(locale, status));
        if (U_FAILURE(status)) {
            Log::error("Text: no line-breaking rules for language \"" + language +
                       "\"; lines break only at \\n");
            breaker.reset();
        }
    }
    return breaker.get();
}

// Paragraphs are the text between line breaks; each is shaped once, whatever size it is drawn at.
std::vector<ShapedParagraph> TextLayouter::shapeParagraphs(const StyledText& styled,
                                                           const TextSettings& settings) {
    FontFallback fallback(fonts_, settings.family, cjkSlotFor(settings.language, styled.text));
    const std::string languageTag = harfBuzzLanguageTag(settings.language);
    ShapingContext context{fallback, buffer_,
                           languageTag.empty() ? HB_LANGUAGE_INVALID
                                               : hb_language_from_string(languageTag.c_str(), -1),
                           settings.bold};
    icu::BreakIterator* breaker = settings.wrap ? lineBreaker(settings.language) : nullptr;

    std::vector<ShapedParagraph> paragraphs;
    const std::u32string_view text = styled.text;
    std::size_t start = 0;
    while (true) {
        // With no newline left, find returns npos and min makes it the text's end. An a, two
        // newlines and a b give paragraphs starting at 0, 2 and 3, the middle one empty; a newline
        // at the very end also leaves an empty last paragraph.
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        paragraphs.push_back(shapeParagraph(text.substr(start, end - start),
                                            std::span(styled.styles).subspan(start, end - start),
                                            static_cast<int>(start), context));
        if (breaker) {
            paragraphs.back().breakBefore = lineBreakOpportunities(*breaker, paragraphs.back().utf16());
        }
        if (end == text.size()) {
            return paragraphs;
        }
        start = end + 1;
    }
}

TextLayout TextLayouter::layout(std::string_view utf8, const TextSettings& requested) {
    const TextSettings settings = checkedSettings(requested);
    const std::u32string decoded = decodeUtf8(utf8);
    const StyledText styled = settings.richText ? applyMarkup(decoded) : plainText(decoded);

    TextLayout layout;
    layout.characters.resize(styled.text.size());
    if (styled.text.empty()) {
        // No size is too large for an empty text, so auto-size reports its maximum.
        layout.fontSizeUsed = settings.autoSize ? settings.autoSizeMax : settings.fontSize;
        return layout;
    }

    const std::vector<ShapedParagraph> paragraphs = shapeParagraphs(styled, settings);
    const float fontSize = settings.autoSize ? autoSize(paragraphs, settings) : settings.fontSize;
    // The search returns only a size, so the lines are broken once more with the same wrap width
    // it used.
    const std::vector<MeasuredLine> lines =
        measureLines(paragraphs, wrapWidth(settings, fontSize), settings.lineSpacing);
    layout.fontSizeUsed = fontSize;
    layout.size = blockSize(lines, fontSize);

    const float boxTop = (1.0f - settings.pivot.y) * settings.box.y;
    float top = blockTop(settings.alignment, boxTop, settings.box.y, layout.size.y);
    LineComposer composer(glyphs_, styled, settings, fontSize, layout);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const MeasuredLine& line = lines[index];
        // Every paragraph but the last is followed by a newline, which goes to its last line: two
        // paragraphs of 2 and 1 lines give a break on the second line only.
        const bool lastOfParagraph =
            index + 1 == lines.size() || lines[index + 1].paragraph != line.paragraph;
        const bool endsWithBreak =
            lastOfParagraph && line.paragraph + 1 < static_cast<int>(paragraphs.size());
        composer.compose(paragraphs[line.paragraph], line, top, endsWithBreak);
        top -= line.height * fontSize;
    }
    return layout;
}

} // namespace Platform::TextInternal
