/*
 * Answers glyph requests from a map and, on a miss, renders through the face and packs the bitmap
 * into the atlas; map nodes do not move, so returned references survive later insertions.
 */
#include "platform/text/glyph_cache.h"

#include <string>

#include "platform/core/log.h"

namespace Platform::TextInternal {

const CachedGlyph& GlyphCache::glyph(FontFace& face, std::uint32_t glyphId, int size64) {
    const auto key = std::make_tuple(face.id(), glyphId, size64);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    // Stored before rendering, so a blank glyph or one that fits no page keeps its empty entry and
    // is not rendered, or warned about, again.
    CachedGlyph& entry = glyphs_[key];
    int left = 0;
    int top = 0;
    const FT_Bitmap* bitmap = face.render(glyphId, size64, left, top);
    if (!bitmap || bitmap->width == 0 || bitmap->rows == 0) {
        return entry;
    }
    const int width = static_cast<int>(bitmap->width);
    const int height = static_cast<int>(bitmap->rows);
    const auto placement = atlas_.add(width, height, bitmap->buffer, bitmap->pitch);
    if (!placement) {
        Log::warning("Text: a glyph of " + face.file().path().filename().string() + " at " +
                     std::to_string(size64 / 64) + " px is larger than an atlas page and is not drawn");
        return entry;
    }
    entry = CachedGlyph{false, *placement, width, height, left, top};
    return entry;
}

} // namespace Platform::TextInternal
