/*
 * Opens font files and the faces in them, for shaping with HarfBuzz and rasterising with FreeType.
 * A FontFile holds the file's bytes as one blob, and a FontFace builds both libraries' objects
 * over those same bytes. The face therefore shares ownership of the file, which has to outlive
 * them.
 */
#include "platform/text/font_face.h"

namespace Platform::TextInternal {

Result<std::shared_ptr<FontFile>> FontFile::open(const std::filesystem::path& path) {
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        return Error{"cannot read font file " + path.string()};
    }
    // The shared pointer is built with new because the private constructor is out of reach for
    // std::make_shared. From here on the FontFile owns the blob.
    return std::shared_ptr<FontFile>(new FontFile(path, blob));
}

FontFile::~FontFile() {
    hb_blob_destroy(blob_);
}

int FontFile::faceCount() const {
    return static_cast<int>(hb_face_count(blob_));
}

Result<std::unique_ptr<FontFace>> FontFace::open(FT_Library library, std::shared_ptr<FontFile> file,
                                                 int index, int id) {
    unsigned int length = 0;
    const char* data = hb_blob_get_data(file->blob(), &length);
    FT_Face ftFace = nullptr;
    // FreeType reads from this memory for as long as the face lives and makes no copy of it.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length),
                           index, &ftFace) != 0) {
        return Error{"cannot read face " + std::to_string(index) + " of font file " + file->path().string()};
    }
    // render() asks for arbitrary sizes, which a face made of fixed bitmaps cannot give. No
    // FontFace owns ftFace yet, so it is closed by hand.
    if (!FT_IS_SCALABLE(ftFace)) {
        FT_Done_Face(ftFace);
        return Error{"font file " + file->path().string() + " has no scalable outlines"};
    }
    hb_face_t* face = hb_face_create(file->blob(), static_cast<unsigned int>(index));
    hb_font_t* font = hb_font_create(face);
    return std::unique_ptr<FontFace>(new FontFace(std::move(file), ftFace, face, font, id));
}

FontFace::FontFace(std::shared_ptr<FontFile> file, FT_Face ftFace, hb_face_t* face, hb_font_t* font, int id)
    : file_(std::move(file)), ftFace_(ftFace), face_(face), font_(font), id_(id),
      unitsPerEm_(static_cast<float>(hb_face_get_upem(face))) {
    // With the scale equal to the units per em, HarfBuzz answers in font units. Dividing by the
    // same number gives ems: an ascender of 1069 at 1000 units per em becomes 1.069.
    const int upem = static_cast<int>(unitsPerEm_);
    hb_font_set_scale(font_, upem, upem);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font_, &extents);
    metrics_.ascender = static_cast<float>(extents.ascender) / unitsPerEm_;
    metrics_.descender = static_cast<float>(extents.descender) / unitsPerEm_;
    // The descender is negative, so subtracting it adds the depth below the baseline.
    metrics_.lineHeight =
        static_cast<float>(extents.ascender - extents.descender + extents.line_gap) / unitsPerEm_;
}

// The body runs before file_ is released, so the bytes are still there while the faces close.
FontFace::~FontFace() {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    FT_Done_Face(ftFace_);
}

bool FontFace::hasGlyph(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, codePoint, &glyph) != 0;
}

const FT_Bitmap* FontFace::render(std::uint32_t glyph, int size64, int& left, int& top) {
    if (size64 != currentSize64_) {
        // At 72 dpi a point is one pixel, so 16 pixels are passed as 1024. The size is remembered
        // only after success; a failed one is tried again on the next call.
        if (FT_Set_Char_Size(ftFace_, 0, size64, 72, 72) != 0) {
            return nullptr;
        }
        currentSize64_ = size64;
    }
    // Unhinted, so the outlines match the unhinted advances the shaper gives.
    if (FT_Load_Glyph(ftFace_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(ftFace_->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return nullptr;
    }
    // The bitmap lives in the face's single glyph slot, which the next load overwrites. On failure
    // left and top are not touched.
    left = ftFace_->glyph->bitmap_left;
    top = ftFace_->glyph->bitmap_top;
    return &ftFace_->glyph->bitmap;
}

} // namespace Platform::TextInternal
