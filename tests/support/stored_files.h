#pragma once

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/data_folder.h"

namespace Testing {

// Everything stored under root, by relative path: a regular file's bytes, a link's target, or the
// kind of anything else. Two equal listings mean nothing there was lost, replaced or left behind.
inline std::map<std::string, std::string> listStoredFiles(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> listing;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            listing[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            listing[name] = "file: " + Platform::readFile(entry.path()).value();
        } else if (fs::is_directory(status)) {
            listing[name] = "folder";
        } else if (fs::is_fifo(status)) {
            listing[name] = "FIFO";
        } else {
            listing[name] = "other";
        }
    }
    return listing;
}

// Runs body in a forked child whose files cannot grow past limitBytes, as on a nearly full disk: a write
// past the limit fails with EFBIG (SIGXFSZ is ignored, so the child is not killed). Answers body's exit
// code, or -1 when the limit could not be set or the child did not exit normally.
inline int runWithFileSizeLimit(rlim_t limitBytes, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{limitBytes, limitBytes};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(255);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255) {
        return -1;
    }
    return WEXITSTATUS(status);
}

} // namespace Testing
