/*
 * Turns ICU's break positions into per-character flags and fills lines greedily from a shaped
 * paragraph's advances. breakLines reads such flags from paragraph.breakBefore; when that is
 * empty, the paragraph becomes one line whatever maxWidth is. The spans follow one another without
 * gaps and include trailing white space, which lineWidth then leaves out.
 */
#include "platform/text/line_breaker.h"

#include <unicode/unistr.h>

namespace Platform::TextInternal {

namespace {

// Differences below this are rounding, not overflow.
constexpr float widthTolerance = 1e-4f;

} // namespace

std::vector<bool> lineBreakOpportunities(icu::BreakIterator& breaker, const Utf16Text& text) {
    const int characterCount = static_cast<int>(text.unitOfCharacter.size()) - 1;
    std::vector<bool> opportunities(characterCount, false);
    // Aliases text.units without copying, so the units must stay alive and unchanged while the
    // breaker iterates.
    const icu::UnicodeString units(false, reinterpret_cast<const UChar*>(text.units.data()),
                                   static_cast<std::int32_t>(text.units.size()));
    breaker.setText(units);
    for (std::int32_t boundary = breaker.first(); boundary != icu::BreakIterator::DONE;
         boundary = breaker.next()) {
        // ICU counts UTF-16 units. The last boundary is the end of the text, which the range check
        // drops along with 0.
        const int character = text.characterOfUnit[boundary];
        if (character > 0 && character < characterCount) {
            opportunities[character] = true;
        }
    }
    return opportunities;
}

std::vector<LineSpan> breakLines(const ShapedParagraph& paragraph, float maxWidth) {
    const int length = paragraph.length();
    std::vector<LineSpan> lines;
    const bool mayWrap = !paragraph.breakBefore.empty();
    int start = 0;
    // lines.empty() gives an empty paragraph its one empty line.
    while (start < length || lines.empty()) {
        float width = 0.0f;
        int lastBreak = -1;
        int end = start;
        for (; end < length; ++end) {
            if (end > start && mayWrap && paragraph.breakBefore[end] && paragraph.clusterStart[end] == end) {
                lastBreak = end;
            }
            const bool startsCluster = paragraph.clusterStart[end] == end;
            // Only a non-white cluster after the line's first character is tested, so each line
            // takes at least one cluster and the outer loop advances.
            if (mayWrap && startsCluster && !paragraph.whitespace[end] && end > start) {
                // The width the line would have with this whole cluster on it.
                float clusterWidth = 0.0f;
                for (int index = end; index < length && paragraph.clusterStart[index] == end; ++index) {
                    clusterWidth += paragraph.advance[index];
                }
                if (width + clusterWidth > maxWidth + widthTolerance) {
                    // With maxWidth 5 and advances of 1, "abc def" overflows at 'e' (5 + 1) and
                    // goes back to the break at 4, giving [0, 4) and [4, 7).
                    end = lastBreak > start ? lastBreak : end;
                    break;
                }
            }
            width += paragraph.advance[end];
        }
        lines.push_back(LineSpan{start, end});
        start = end;
    }
    return lines;
}

float trailingWhitespaceWidth(const ShapedParagraph& paragraph, LineSpan line) {
    float width = 0.0f;
    for (int index = line.end - 1; index >= line.start && paragraph.whitespace[index]; --index) {
        width += paragraph.advance[index];
    }
    return width;
}

float lineWidth(const ShapedParagraph& paragraph, LineSpan line) {
    float width = 0.0f;
    for (int index = line.start; index < line.end; ++index) {
        width += paragraph.advance[index];
    }
    return width - trailingWhitespaceWidth(paragraph, line);
}

} // namespace Platform::TextInternal
