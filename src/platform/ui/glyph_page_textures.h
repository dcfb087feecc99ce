#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/render_device.h"

namespace Platform {

class TextEngine;

// The text engine's glyph atlas pages on the device, white with the glyph coverage as alpha. A page
// is uploaded again when its version says glyphs were added since.
class GlyphPageTextures {
public:
    GlyphPageTextures(RenderDevice& device, TextEngine& text);
    ~GlyphPageTextures();
    GlyphPageTextures(const GlyphPageTextures&) = delete;
    GlyphPageTextures& operator=(const GlyphPageTextures&) = delete;

    // 0 (plain white) for a page the engine does not have.
    DeviceTexture page(int index);

private:
    struct Uploaded {
        DeviceTexture handle = 0;
        std::uint64_t version = 0;
    };

    RenderDevice& device_;
    TextEngine& text_;
    std::vector<Uploaded> pages_;
};

} // namespace Platform
