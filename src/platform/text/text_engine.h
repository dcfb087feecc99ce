#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/glyph_atlas.h"
#include "platform/text/text_case.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_settings.h"

namespace Platform {

// Where the font files are looked for: the given folders first, then (unless turned off) the system's
// font folders. VERKADO_FONT_DIRS (folders separated by ':') adds folders in front.
struct FontSearchOptions {
    std::vector<std::filesystem::path> folders;
    bool useSystemFolders = true;

    static FontSearchOptions fromEnvironment();
};

class TextEngineImpl;

// Lays out UTF-8 text with the system's Noto fonts: mark-up, script and font runs, bidi, shaping, line
// breaking, alignment and auto-size, glyphs rasterised into shared atlas pages. Fonts are opened only when
// a text needs a character they cover. Used from the main thread only.
class TextEngine {
public:
    explicit TextEngine(FontSearchOptions options = FontSearchOptions::fromEnvironment());
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // The process's engine, created on first use.
    static TextEngine& shared();

    // The same text with the same settings is answered from a cache of recent layouts.
    TextLayout layout(std::string_view utf8, const TextSettings& settings);

    int atlasPageCount() const;
    const GlyphAtlas& atlasPage(int index) const;

    // The font files opened so far, in the order they were opened.
    std::vector<std::filesystem::path> loadedFontFiles() const;

private:
    std::unique_ptr<TextEngineImpl> impl_;
};

} // namespace Platform
