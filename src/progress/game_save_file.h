#pragma once

#include <string>
#include <string_view>

#include "platform/core/data_folder.h"
#include "platform/core/result.h"
#include "progress/game_save_array.h"

namespace GameHelper::FileUtils {

// The save file's operations on a data folder, each on one file name inside it. Nothing here throws:
// every failure comes back as an error whose message starts with the file's path.
class GameSaveFile {
public:
    GameSaveFile() = delete;

    static constexpr std::string_view BrokenSuffix = ".broken";

    // The record stored under fileName, checked whole (header, checksum, every field) before it is used.
    static Platform::Result<GameSaveArray> Load(const Platform::DataFolder& folder,
                                                std::string_view fileName);
    // Writes the record in one step: the file holds its old record or the new one whatever fails, and
    // a failure says so.
    static Platform::Status Save(const Platform::DataFolder& folder, std::string_view fileName,
                                 const GameSaveArray& save);
    // Copies the file under sourceName over copyName, only when it reads back as a valid record, so a
    // broken file never replaces a good copy. An absent source leaves nothing to copy and succeeds.
    static Platform::Status CreateLastSaveFileCopy(const Platform::DataFolder& folder,
                                                   std::string_view sourceName, std::string_view copyName);
    // Keeps the file under fileName whole under fileName + ".broken" (replacing an older one there),
    // so that nothing written later destroys it; gives the new name.
    static Platform::Result<std::string> KeepAside(const Platform::DataFolder& folder,
                                                   std::string_view fileName);
};

} // namespace GameHelper::FileUtils
