#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace Platform {

// The persistent data folder: $XDG_DATA_HOME/verkado (or ~/.local/share/verkado), unless overridden.
// Names are plain file names inside it; anything that would leave the folder is refused.
// Every write goes through writeFileAtomic, so a failed write leaves the stored bytes as they were.
// The folder holds regular files only: a name that holds anything else is neither read nor replaced.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    static std::filesystem::path defaultLocation();

    const std::filesystem::path& root() const { return root_; }
    // Something is stored under the name (following links), readable or not.
    bool exists(std::string_view name) const;
    Result<std::string> read(std::string_view name) const;
    Status writeAtomic(std::string_view name, std::string_view bytes) const;
    Status copy(std::string_view from, std::string_view to) const;
    Status remove(std::string_view name) const;
    // Gives the file stored under `from` the name `to` in one step, replacing what `to` held; for
    // keeping a file aside whole, even one that cannot be read.
    Status rename(std::string_view from, std::string_view to) const;
    // Removes the temporary files that writes of `name` left beside it when their process was killed
    // before the rename (the writer's process is gone); gives how many. Nothing stored is touched.
    int removeLeftoverTemporaries(std::string_view name) const;

private:
    Result<std::filesystem::path> pathOf(std::string_view name) const;

    std::filesystem::path root_;
};

// Replaces the file at path with bytes, or creates it: the bytes go to a new temporary file in the
// target's folder, are flushed to the disk, and only then is it renamed over the target, so the target
// holds either its old bytes or all the new ones, whatever fails or however the program ends.
// A symbolic link is written through: the file it leads to is replaced and the link stays. A target that
// is not a regular file (a folder, a FIFO, a device, a socket) is refused and left as it is.
// Every file the game or its tools write goes through here.
Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
Result<std::string> readFile(const std::filesystem::path& path);

} // namespace Platform
