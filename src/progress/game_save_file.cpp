/*
 * Moves progress records between GameSaveArray and files in a data folder, reporting failures as
 * results instead of throwing. Load and CreateLastSaveFileCopy share decodeFrom, so a file may
 * become the backup under the same test that lets it be loaded. Save and the copy both go through
 * writeAtomic.
 */
#include "progress/game_save_file.h"

#include "progress/save_file_format.h"

namespace GameHelper::FileUtils {

namespace {
std::string pathOf(const Platform::DataFolder& folder, std::string_view fileName) {
    return (folder.root() / fileName).string();
}

// The record in bytes read from fileName, or why they are not one.
Platform::Result<GameSaveArray> decodeFrom(const Platform::DataFolder& folder, std::string_view fileName,
                                           std::string_view bytes) {
    auto record = SaveFileFormat::Decode(bytes);
    if (!record) {
        // The decoder sees bytes alone, so the path is added here to tell the log which file is
        // broken.
        return Platform::Error{pathOf(folder, fileName) + ": " + record.error().message};
    }
    return record;
}
} // namespace

Platform::Result<GameSaveArray> GameSaveFile::Load(const Platform::DataFolder& folder,
                                                   std::string_view fileName) {
    auto bytes = folder.read(fileName);
    if (!bytes) {
        return bytes.error();
    }
    return decodeFrom(folder, fileName, bytes.value());
}

Platform::Status GameSaveFile::Save(const Platform::DataFolder& folder, std::string_view fileName,
                                    const GameSaveArray& save) {
    return folder.writeAtomic(fileName, SaveFileFormat::Encode(save));
}

Platform::Status GameSaveFile::CreateLastSaveFileCopy(const Platform::DataFolder& folder,
                                                      std::string_view sourceName,
                                                      std::string_view copyName) {
    if (!folder.exists(sourceName)) {
        // A first write has no previous file; treating that as success lets the caller carry on.
        return Platform::Status::success();
    }
    auto bytes = folder.read(sourceName);
    if (!bytes) {
        return bytes.error();
    }
    // Decoding serves purely as a check, and its record is dropped. A source that fails it leaves
    // the existing copy untouched.
    if (auto record = decodeFrom(folder, sourceName, bytes.value()); !record) {
        return Platform::Error{record.error().message + "; not copied over " + std::string(copyName)};
    }
    // Writes the bytes as read rather than encoding the record again, so the copy matches the
    // source exactly.
    return folder.writeAtomic(copyName, bytes.value());
}

Platform::Result<std::string> GameSaveFile::KeepAside(const Platform::DataFolder& folder,
                                                      std::string_view fileName) {
    // The suffix follows the whole name, extension included. After the rename nothing exists under
    // fileName, and the caller gets the new name for its message.
    std::string asideName = std::string(fileName) + std::string(BrokenSuffix);
    if (Platform::Status renamed = folder.rename(fileName, asideName); !renamed.ok()) {
        return renamed.error();
    }
    return asideName;
}

} // namespace GameHelper::FileUtils
