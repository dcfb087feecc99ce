#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/text/atlas_packer.h"
#include "platform/text/font_face.h"

namespace Platform::TextInternal {

// A rasterised glyph: its bitmap's place in the atlas and its offset from the pen on the baseline (pixels,
// y up). An empty glyph (a space) has no bitmap.
struct CachedGlyph {
    bool empty = true;
    AtlasPlacement placement;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// Glyphs rasterised once per (face, glyph, size) into the shared atlas.
class GlyphCache {
public:
    const CachedGlyph& glyph(FontFace& face, std::uint32_t glyphId, int size64);

    const AtlasPacker& atlas() const { return atlas_; }

private:
    AtlasPacker atlas_;
    std::map<std::tuple<int, std::uint32_t, int>, CachedGlyph> glyphs_;
};

} // namespace Platform::TextInternal
