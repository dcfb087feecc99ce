#pragma once

#include <filesystem>
#include <string>

#include "platform/core/result.h"

namespace Platform {

// Text files shipped with the game, by path inside the content folder without extension
// ("Localization/en" reads "Localization/en.txt"; a path with an extension is read as given).
class TextResources {
public:
    explicit TextResources(std::filesystem::path contentFolder) : root_(std::move(contentFolder)) {}

    const std::filesystem::path& root() const { return root_; }
    Result<std::string> load(const std::string& path) const;

private:
    std::filesystem::path root_;
};

} // namespace Platform
