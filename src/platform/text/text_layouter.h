#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <hb.h>
#include <unicode/brkiter.h>

#include "platform/text/font_library.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/rich_text.h"
#include "platform/text/shaped_paragraph.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_settings.h"

namespace Platform::TextInternal {

// Turns text and settings into a layout: mark-up, paragraphs, shaping, the font size (auto-size searches
// it), line breaking, bidi reordering per line, alignment, and the glyph quads in the atlas.
class TextLayouter {
public:
    TextLayouter(FontLibrary& fonts, GlyphCache& glyphs);
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    TextLayout layout(std::string_view utf8, const TextSettings& settings);

private:
    FontLibrary& fonts_;
    GlyphCache& glyphs_;
    hb_buffer_t* buffer_;
    std::map<std::string, std::unique_ptr<icu::BreakIterator>> lineBreakers_;

    icu::BreakIterator* lineBreaker(const std::string& language);
    std::vector<ShapedParagraph> shapeParagraphs(const StyledText& styled, const TextSettings& settings);
};

} // namespace Platform::TextInternal
