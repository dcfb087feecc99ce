/*
 * Reads text files below the content folder, refusing absolute paths and those containing "..".
 */
#include "platform/core/text_resources.h"

#include "platform/core/data_folder.h"

namespace Platform {

Result<std::string> TextResources::load(const std::string& path) const {
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || path.find("..") != std::string::npos) {
        return Error{"'" + path + "' is not a path inside the content folder"};
    }
    std::filesystem::path file = root_ / relative;
    // Added straight to the last name, so "Localization/en" becomes "Localization/en.txt".
    if (!relative.has_extension()) {
        file += ".txt";
    }
    return readFile(file);
}

} // namespace Platform
