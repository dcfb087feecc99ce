/*
 * Finds, opens and caches the fonts that text is drawn with. The constructor looks up the path of
 * every catalogue file; a later request for a slot or a family goes through its own cache to
 * face(), which opens the face, and to file(), which loads the bytes. Failures are cached as null
 * as well, so a broken font is reported once and not tried again. Pointers handed out belong to
 * faces_ and are valid until the library is destroyed.
 */
#include "platform/text/font_library.h"

#include "platform/core/log.h"

namespace Platform::TextInternal {

FontLibrary::FontLibrary(FontSearchOptions options) : locator_(std::move(options)) {
    if (FT_Init_FreeType(&freeType_) != 0) {
        // Null marks the engine as unusable. The catalogue is not searched, so slots have no path
        // and requests for them give nullptr.
        freeType_ = nullptr;
        Log::error("Text: FreeType could not start; no text can be drawn");
        return;
    }
    locateCatalogue();
}

FontLibrary::~FontLibrary() {
    // Faces must close before FreeType shuts down. Left to the members' own destruction, they
    // would be closed after this body, when the library is already gone.
    faces_.clear();
    files_.clear();
    if (freeType_) {
        FT_Done_FreeType(freeType_);
    }
}

std::optional<std::filesystem::path>& FontLibrary::slotFile(FontSlot slot, bool bold) {
    // Two entries per slot: Thai, slot 3, has its regular file at 6 and its bold one at 7.
    return slotFiles_[static_cast<std::size_t>(slot) * 2 + (bold ? 1 : 0)];
}

// One error per missing file, naming what it would have drawn.
void FontLibrary::locateCatalogue() {
    // Grouped by file name, because one CJK file serves four slots; if it is missing, a single
    // message lists all four languages.
    std::map<std::string_view, std::string> missing;
    for (const FontSource& source : fontSources()) {
        for (const bool bold : {false, true}) {
            const std::string_view fileName = bold ? source.boldFile : source.regularFile;
            slotFile(source.slot, bold) = locator_.find(fileName);
            if (!slotFile(source.slot, bold)) {
                std::string& covers = missing[fileName];
                covers += (covers.empty() ? "" : ", ") + std::string(bold ? "bold " : "") +
                          std::string(source.coverage);
            }
        }
    }
    for (const auto& [fileName, covers] : missing) {
        Log::error("Text: font " + std::string(fileName) + " not found (searched " +
                   locator_.describeSearchPath() + "); it would have drawn " + covers +
                   " text, which now falls back to the other fonts");
    }
}

std::shared_ptr<FontFile> FontLibrary::file(const std::filesystem::path& path) {
    if (const auto found = files_.find(path); found != files_.end()) {
        return found->second;
    }
    auto opened = FontFile::open(path);
    if (!opened) {
        Log::error("Text: " + opened.error().message);
        // The null entry makes later calls return at the lookup above without another error.
        files_[path] = nullptr;
        return nullptr;
    }
    // Only files that opened are listed, in the order of their first use.
    loadOrder_.push_back(path);
    return files_[path] = std::move(opened).value();
}

FontFace* FontLibrary::face(const std::filesystem::path& path, int index) {
    const FaceKey key{path, index};
    if (const auto found = faces_.find(key); found != faces_.end()) {
        return found->second.get();
    }
    // The entry is made before the face is opened, so faces_.size() already counts it: the first
    // id is 1. A face that fails keeps its null entry and uses up its number, so ids stay unique.
    std::unique_ptr<FontFace>& entry = faces_[key];
    if (auto fontFile = file(path); fontFile && freeType_) {
        auto opened = FontFace::open(freeType_, std::move(fontFile), index, static_cast<int>(faces_.size()));
        if (opened) {
            entry = std::move(opened).value();
        } else {
            Log::error("Text: " + opened.error().message);
        }
    }
    return entry.get();
}

// Opens the faces in turn just to read their family names, as their order in the collection is not
// relied on. A probe that matches is closed too; face() opens it again for real.
std::optional<int> FontLibrary::collectionIndex(const FontFile& fontFile, std::string_view family) {
    unsigned int length = 0;
    const char* data = hb_blob_get_data(fontFile.blob(), &length);
    for (int index = 0; index < fontFile.faceCount(); ++index) {
        FT_Face probe = nullptr;
        if (FT_New_Memory_Face(freeType_, reinterpret_cast<const FT_Byte*>(data),
                               static_cast<FT_Long>(length), index, &probe) != 0) {
            continue;
        }
        const bool matches = probe->family_name && family == probe->family_name;
        FT_Done_Face(probe);
        if (matches) {
            return index;
        }
    }
    return std::nullopt;
}

FontFace* FontLibrary::openSlotFace(FontSlot slot, bool bold) {
    const auto& path = slotFile(slot, bold);
    if (!path || !freeType_) {
        return nullptr;
    }
    const FontSource& source = fontSource(slot);
    // No family name means the file holds a single face, at index 0.
    if (source.collectionFamily.empty()) {
        return face(*path, 0);
    }
    const auto fontFile = file(*path);
    if (!fontFile) {
        return nullptr;
    }
    const auto index = collectionIndex(*fontFile, source.collectionFamily);
    if (!index) {
        Log::error("Text: font " + path->string() + " has no face " + std::string(source.collectionFamily) +
                   "; " + std::string(source.coverage) + " text falls back to the other fonts");
        return nullptr;
    }
    return face(*path, *index);
}

FontFace* FontLibrary::slotFace(FontSlot slot, bool bold) {
    const auto key = std::make_pair(slot, bold);
    if (const auto found = slotFaces_.find(key); found != slotFaces_.end()) {
        return found->second;
    }
    FontFace* resolved = openSlotFace(slot, bold);
    if (!resolved && bold) {
        // The regular face is stored under the bold key too, so the fallback is worked out once.
        // The recursion ends there, since it asks for the regular face.
        resolved = slotFace(slot, false);
    }
    return slotFaces_[key] = resolved;
}

// Resolves a family through fontconfig and caches the answer, null included, which matters because
// findFamily() loads the configuration anew on each call.
FontFace* FontLibrary::familyFace(const std::string& family, bool bold) {
    const auto key = std::make_pair(family, bold);
    if (const auto found = familyFaces_.find(key); found != familyFaces_.end()) {
        return found->second;
    }
    FontFace* resolved = nullptr;
    if (const auto match = locator_.findFamily(family, bold)) {
        resolved = face(match->file, match->faceIndex);
    } else if (!bold) {
        Log::warning("Text: font family \"" + family + "\" is not installed; the default family is used");
    } else {
        // The warning is left to the regular lookup, so a family missing in both weights is
        // reported once.
        resolved = familyFace(family, false);
    }
    return familyFaces_[key] = resolved;
}

} // namespace Platform::TextInternal
