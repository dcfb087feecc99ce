#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// One page of rasterised glyphs: 8-bit coverage, row 0 at the top (v = 0). version grows every time
// glyphs are added, so a renderer re-uploads the page only when it changed.
struct GlyphAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    std::uint64_t version = 0;
};

} // namespace Platform
