#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/result.h"

namespace App {

// A fresh "verkado-sim-XXXXXX" folder in the temporary directory, removed with everything in it when
// this goes: the data folder of a run that was given none, so that a bot or a check never touches a
// player's save. It goes on every exit that unwinds: a normal end, an error, an exception caught in
// main, and SIGINT or SIGTERM, which stop the run instead of killing it (stop_signals.h).
class ScratchFolder {
public:
    // Fails with the reason when the folder cannot be made.
    static Platform::Result<std::unique_ptr<ScratchFolder>> make();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

// The data folder of a run: `given`, or, when it is empty, a scratch folder made now and kept in
// `scratch`. Nothing is made when a folder is given. A run that cannot have its scratch folder fails
// rather than fall back to the player's own data folder.
Platform::Result<std::filesystem::path> runDataFolder(const std::string& given,
                                                      std::unique_ptr<ScratchFolder>& scratch);

} // namespace App
