/*
 * Keeps device copies of the text engine's atlas pages, uploading one when it is first asked for
 * or its version has changed.
 */
#include "platform/ui/glyph_page_textures.h"

#include "platform/text/text_engine.h"

namespace Platform {

GlyphPageTextures::GlyphPageTextures(RenderDevice& device, TextEngine& text) : device_(device), text_(text) {}

// The textures are owned here, so the device must outlive this object.
GlyphPageTextures::~GlyphPageTextures() {
    for (const Uploaded& page : pages_) {
        if (page.handle != 0) {
            device_.releaseTexture(page.handle);
        }
    }
}

DeviceTexture GlyphPageTextures::page(int index) {
    if (index < 0 || index >= text_.atlasPageCount()) {
        return 0;
    }
    // Pages skipped over get handle 0 and are uploaded once asked for.
    if (static_cast<std::size_t>(index) >= pages_.size()) {
        pages_.resize(static_cast<std::size_t>(index) + 1);
    }
    Uploaded& uploaded = pages_[static_cast<std::size_t>(index)];
    const GlyphAtlas& atlas = text_.atlasPage(index);
    if (uploaded.handle != 0 && uploaded.version == atlas.version) {
        return uploaded.handle;
    }
    // Handles returned earlier for this page end here, so callers should ask again instead of
    // keeping them.
    if (uploaded.handle != 0) {
        device_.releaseTexture(uploaded.handle);
    }
    uploaded.handle = device_.uploadCoverage(atlas.width, atlas.height, atlas.coverage);
    uploaded.version = atlas.version;
    return uploaded.handle;
}

} // namespace Platform
