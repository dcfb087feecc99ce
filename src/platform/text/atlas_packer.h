#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/text/glyph_atlas.h"

namespace Platform::TextInternal {

struct AtlasPlacement {
    int page = 0;
    int x = 0;
    int y = 0;
};

// Packs glyph bitmaps into pages in shelves (rows of glyphs of similar height). A page that fills up is
// kept as it is and a new one is started; nothing placed ever moves.
class AtlasPacker {
public:
    explicit AtlasPacker(int pageSize = 1024);

    // Copies a coverage bitmap in (rows top to bottom) and bumps the page's version. Nothing when the
    // bitmap is larger than a page.
    std::optional<AtlasPlacement> add(int width, int height, const unsigned char* rows, int pitch);

    const std::deque<GlyphAtlas>& pages() const { return pages_; }
    int pageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PageShelves {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };

    int pageSize_;
    std::deque<GlyphAtlas> pages_; // a deque, so references to pages stay valid as pages are added
    std::vector<PageShelves> shelves_;

    std::optional<AtlasPlacement> reserve(int width, int height);
    std::optional<AtlasPlacement> reserveOnPage(int page, int width, int height);
};

} // namespace Platform::TextInternal
