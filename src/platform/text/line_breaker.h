#pragma once

#include <limits>
#include <vector>

#include <unicode/brkiter.h>

#include "platform/text/shaped_paragraph.h"

namespace Platform::TextInternal {

// Paragraph characters [start, end) on one line.
struct LineSpan {
    int start = 0;
    int end = 0;
};

// Where the language's rules allow a line to start (spaces, hyphens, between CJK ideographs, between Thai
// words), one flag per character of the paragraph.
std::vector<bool> lineBreakOpportunities(icu::BreakIterator& breaker, const Utf16Text& text);

// Greedy filling: each line takes as many words as fit in maxWidth (ems); a word wider than a whole line is
// split between clusters. White space at a line's end never makes it overflow.
std::vector<LineSpan> breakLines(const ShapedParagraph& paragraph,
                                 float maxWidth = std::numeric_limits<float>::infinity());

// The line's width in ems, without its trailing white space.
float lineWidth(const ShapedParagraph& paragraph, LineSpan line);
float trailingWhitespaceWidth(const ShapedParagraph& paragraph, LineSpan line);

} // namespace Platform::TextInternal
