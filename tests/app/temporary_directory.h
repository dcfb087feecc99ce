#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/test_engine.h"

namespace Testing {

// Points TMPDIR at a fresh empty folder while it lives, so that a test sees every temporary folder a
// run makes and whether it is still there afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory() : folder_(makeTemporaryFolder("verkado-tmpdir")) {
        if (const char* previous = std::getenv("TMPDIR")) {
            previous_ = previous;
        }
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~TemporaryDirectory() {
        if (previous_) {
            ::setenv("TMPDIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        std::filesystem::remove_all(folder_);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return folder_; }
    bool empty() const { return std::filesystem::is_empty(folder_); }

private:
    std::filesystem::path folder_;
    std::optional<std::string> previous_;
};

} // namespace Testing
