#pragma once

#include <filesystem>

namespace App {

// A fresh temporary folder, removed with everything in it when this goes: the data folder of a run
// that was given none, so that a bot or a check never touches a player's save.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace App
