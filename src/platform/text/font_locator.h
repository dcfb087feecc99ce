#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_engine.h"

namespace Platform::TextInternal {

// A font file found for a family name: its path and the face inside it.
struct FamilyMatch {
    std::filesystem::path file;
    int faceIndex = 0;
};

// Finds font files by name in the configured folders, then in the system's font folders.
class FontLocator {
public:
    explicit FontLocator(FontSearchOptions options);

    std::optional<std::filesystem::path> find(std::string_view fileName) const;
    // Asks fontconfig for an installed family; nothing when no font of exactly that family exists.
    std::optional<FamilyMatch> findFamily(const std::string& family, bool bold) const;

    std::string describeSearchPath() const;

private:
    std::vector<std::filesystem::path> folders_;
    bool useSystemFolders_;
    mutable std::optional<std::vector<std::filesystem::path>> systemFolders_;

    const std::vector<std::filesystem::path>& systemFolders() const;
};

} // namespace Platform::TextInternal
