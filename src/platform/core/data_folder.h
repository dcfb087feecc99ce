#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace Platform {

// The persistent data folder: $XDG_DATA_HOME/verkado (or ~/.local/share/verkado), unless overridden.
// Names are plain file names inside it; anything that would leave the folder is refused.
// Every write is atomic: a temporary file, flushed, then renamed over the target.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    static std::filesystem::path defaultLocation();

    const std::filesystem::path& root() const { return root_; }
    bool exists(std::string_view name) const;
    Result<std::string> read(std::string_view name) const;
    Status writeAtomic(std::string_view name, std::string_view bytes) const;
    Status copy(std::string_view from, std::string_view to) const;
    Status remove(std::string_view name) const;

private:
    Result<std::filesystem::path> pathOf(std::string_view name) const;

    std::filesystem::path root_;
};

// Writes bytes to any path atomically; shared by the data folder and tools.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
Result<std::string> readFile(const std::filesystem::path& path);

} // namespace Platform
