#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/font_catalog.h"
#include "platform/text/font_face.h"
#include "platform/text/font_locator.h"

namespace Platform::TextInternal {

// Owns every font the text engine uses. Files are located when the library is made (a missing one is
// reported then, once) and opened only when a face is first asked for.
class FontLibrary {
public:
    explicit FontLibrary(FontSearchOptions options);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The catalogue face of a slot; a missing bold face gives the regular one. nullptr when neither exists.
    FontFace* slotFace(FontSlot slot, bool bold);
    // An installed family other than the catalogue's; nullptr (with one warning) when there is none.
    FontFace* familyFace(const std::string& family, bool bold);

    const std::vector<std::filesystem::path>& loadedFiles() const { return loadOrder_; }

private:
    using FaceKey = std::pair<std::filesystem::path, int>;

    FT_Library freeType_ = nullptr;
    FontLocator locator_;
    std::array<std::optional<std::filesystem::path>, 2 * fontSlotCount>
        slotFiles_; // regular, then bold, per slot
    std::map<std::pair<FontSlot, bool>, FontFace*> slotFaces_;
    std::map<std::pair<std::string, bool>, FontFace*> familyFaces_;
    std::map<std::filesystem::path, std::shared_ptr<FontFile>> files_;
    std::map<FaceKey, std::unique_ptr<FontFace>> faces_;
    std::vector<std::filesystem::path> loadOrder_;

    void locateCatalogue();
    std::optional<std::filesystem::path>& slotFile(FontSlot slot, bool bold);
    FontFace* openSlotFace(FontSlot slot, bool bold);
    std::shared_ptr<FontFile> file(const std::filesystem::path& path);
    FontFace* face(const std::filesystem::path& path, int index);
    std::optional<int> collectionIndex(const FontFile& file, std::string_view family);
};

} // namespace Platform::TextInternal
