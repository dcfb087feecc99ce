/*
 * Copies glyph coverage bitmaps into square pages divided into shelves. A bitmap first gets a
 * padded cell: the pages are tried from the oldest on, and a new one is appended when none has
 * room. Its rows are then written inside the padding and the page's version goes up. pages_ and
 * shelves_ run in parallel, one index meaning the same page in both, so they must grow together.
 */
#include "platform/text/atlas_packer.h"

#include <cstdlib>
#include <cstring>

namespace Platform::TextInternal {

namespace {

// Clear texels around each glyph, so that filtering at its edges never reads a neighbour.
constexpr int padding = 1;

// A shelf is reused for glyphs up to this much shorter than it, to keep wasted space small.
constexpr float shelfFill = 0.7f;

} // namespace

AtlasPacker::AtlasPacker(int pageSize) : pageSize_(pageSize) {}

std::optional<AtlasPlacement> AtlasPacker::reserveOnPage(int page, int width, int height) {
    PageShelves& layout = shelves_[page];
    Shelf* best = nullptr;
    for (Shelf& shelf : layout.shelves) {
        // A shelf 20 high takes a cell 15 high but not one of 13, which is under 70 percent of it.
        const bool fits = height <= shelf.height && static_cast<float>(height) >= shelf.height * shelfFill &&
                          shelf.nextX + width <= pageSize_;
        if (fits && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        if (layout.nextY + height > pageSize_) {
            return std::nullopt;
        }
        // The width needs no check here, since reserve() has already refused anything wider than a
        // page.
        layout.shelves.push_back(Shelf{layout.nextY, height, 0});
        layout.nextY += height;
        best = &layout.shelves.back();
    }
    const AtlasPlacement placement{page, best->nextX, best->y};
    best->nextX += width;
    return placement;
}

std::optional<AtlasPlacement> AtlasPacker::reserve(int width, int height) {
    if (width > pageSize_ || height > pageSize_) {
        return std::nullopt;
    }
    for (int page = 0; page < static_cast<int>(pages_.size()); ++page) {
        if (auto placement = reserveOnPage(page, width, height)) {
            return placement;
        }
    }
    pages_.push_back(GlyphAtlas{pageSize_, pageSize_,
                                std::vector<std::uint8_t>(static_cast<std::size_t>(pageSize_) * pageSize_, 0),
                                0});
    shelves_.emplace_back();
    // This cannot fail: the new page is empty and the cell is no larger than the page.
    return reserveOnPage(static_cast<int>(pages_.size()) - 1, width, height);
}

std::optional<AtlasPlacement> AtlasPacker::add(int width, int height, const unsigned char* rows, int pitch) {
    auto placement = reserve(width + 2 * padding, height + 2 * padding);
    if (!placement) {
        return std::nullopt;
    }
    placement->x += padding;
    placement->y += padding;
    GlyphAtlas& page = pages_[placement->page];
    for (int row = 0; row < height; ++row) {
        // With a negative pitch the bottom row comes first in memory, so the top row is read from
        // the far end.
        const unsigned char* source = pitch >= 0 ? rows + row * pitch : rows + (height - 1 - row) * -pitch;
        std::memcpy(&page.coverage[static_cast<std::size_t>(placement->y + row) * page.width + placement->x],
                    source, static_cast<std::size_t>(width));
    }
    ++page.version;
    return placement;
}

} // namespace Platform::TextInternal
