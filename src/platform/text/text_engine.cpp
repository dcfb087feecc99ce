/*
 * Puts the font library, glyph cache, layouter and layout cache behind one interface. layout asks
 * the layout cache first and runs the layouter only on a miss. atlasPage exposes the pages of the
 * same glyph cache that the layouter was given.
 */
#include "platform/text/text_engine.h"

#include <string>

#include "platform/core/log.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/layout_cache.h"
#include "platform/text/text_layouter.h"

namespace Platform {

class TextEngineImpl {
public:
    explicit TextEngineImpl(FontSearchOptions options) : fonts(std::move(options)), layouter(fonts, glyphs) {}

    // fonts and glyphs must stay declared before layouter, whose constructor receives them:
    // members are built in this order.
    TextInternal::FontLibrary fonts;
    TextInternal::GlyphCache glyphs;
    TextInternal::TextLayouter layouter;
    TextInternal::LayoutCache layouts;
    GlyphAtlas emptyPage;
};

TextEngine::TextEngine(FontSearchOptions options)
    : impl_(std::make_unique<TextEngineImpl>(std::move(options))) {}

// Defined here because unique_ptr needs the complete TextEngineImpl to delete it.
TextEngine::~TextEngine() = default;

TextEngine& TextEngine::shared() {
    static TextEngine engine;
    return engine;
}

TextLayout TextEngine::layout(std::string_view utf8, const TextSettings& settings) {
    if (const TextLayout* cached = impl_->layouts.find(utf8, settings)) {
        // Returned as a copy, since a later store may evict the cached layout.
        return *cached;
    }
    TextLayout result = impl_->layouter.layout(utf8, settings);
    impl_->layouts.store(utf8, settings, result);
    return result;
}

int TextEngine::atlasPageCount() const {
    return static_cast<int>(impl_->glyphs.atlas().pages().size());
}

const GlyphAtlas& TextEngine::atlasPage(int index) const {
    const auto& pages = impl_->glyphs.atlas().pages();
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        Log::error("Text: there is no atlas page " + std::to_string(index) + " (" +
                   std::to_string(pages.size()) + " pages)");
        // A member rather than a local, so the returned reference stays valid as long as the
        // engine.
        return impl_->emptyPage;
    }
    return pages[static_cast<std::size_t>(index)];
}

std::vector<std::filesystem::path> TextEngine::loadedFontFiles() const {
    return impl_->fonts.loadedFiles();
}

} // namespace Platform
