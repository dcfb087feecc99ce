#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/core/result.h"

namespace Platform::TextInternal {

// A font file mapped into memory once; HarfBuzz and FreeType both read faces from it.
class FontFile {
public:
    static Result<std::shared_ptr<FontFile>> open(const std::filesystem::path& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    hb_blob_t* blob() const { return blob_; }
    int faceCount() const;

private:
    FontFile(std::filesystem::path path, hb_blob_t* blob) : path_(std::move(path)), blob_(blob) {}

    std::filesystem::path path_;
    hb_blob_t* blob_;
};

// Vertical metrics in ems.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f; // below the baseline: negative
    float lineHeight = 0.0f;
};

// One face of a font file, shaped in font units (so shaping does not depend on the size) and rasterised
// by FreeType at any pixel size.
class FontFace {
public:
    static Result<std::unique_ptr<FontFace>> open(FT_Library library, std::shared_ptr<FontFile> file,
                                                  int index, int id);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int id() const { return id_; }
    const FontFile& file() const { return *file_; }
    hb_font_t* shapingFont() const { return font_; }
    float unitsPerEm() const { return unitsPerEm_; }
    const FontMetrics& metrics() const { return metrics_; }
    bool hasGlyph(char32_t codePoint) const;

    // Renders a glyph at a size in 1/64 pixel; the bitmap stays valid until the next call.
    const FT_Bitmap* render(std::uint32_t glyph, int size64, int& left, int& top);

private:
    FontFace(std::shared_ptr<FontFile> file, FT_Face ftFace, hb_face_t* face, hb_font_t* font, int id);

    std::shared_ptr<FontFile> file_;
    FT_Face ftFace_;
    hb_face_t* face_;
    hb_font_t* font_;
    int id_;
    float unitsPerEm_;
    FontMetrics metrics_;
    int currentSize64_ = 0;
};

} // namespace Platform::TextInternal
