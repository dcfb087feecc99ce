/*
 * Checks an output path in order of extension, folder clash, parent folder and permission,
 * returning the first failure and creating nothing.
 */
#include "app/common/output_file_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <unistd.h>

namespace App {
namespace {

// Only `text` is lowered, so `end` must already be in lower case: "Run.PNG" matches ".png". The
// size test comes first because stepping back further than the text is long would be undefined.
bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

Platform::Status checkOutputFile(const std::string& option, const std::string& path,
                                 std::string_view extension) {
    const std::string named = option + " " + path + ": ";
    if (!extension.empty() && !endsWithIgnoringCase(path, extension)) {
        return Platform::Error{named + "the format follows the extension, and the only one supported is " +
                               std::string(extension)};
    }
    // With an error code the queries return false instead of throwing, so a path that does not
    // exist yet passes here.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return Platform::Error{named + "that is a folder; name a file in it"};
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare "shot.png" has an empty parent path, which names no directory; "." stands for the
    // working directory.
    if (folder.empty()) {
        folder = ".";
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        return Platform::Error{named + "there is no folder " + folder.string()};
    }
    // Creating a file in a folder takes search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return Platform::Error{named + "the folder " + folder.string() + " is not writable"};
    }
    return Platform::Status::success();
}

} // namespace App
