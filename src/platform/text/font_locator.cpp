/*
 * Turns font file names and family names into paths on disk. File names are looked for in the
 * configured folders and then in the system's, whose list is built on first need and kept. Family
 * names go to fontconfig instead, whose best guess is accepted only if its name matches. With
 * system folders switched off, fontconfig is not asked at all.
 */
#include "platform/text/font_locator.h"

#include <cstdlib>
#include <memory>

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace Platform {

FontSearchOptions FontSearchOptions::fromEnvironment() {
    FontSearchOptions options;
    if (const char* value = std::getenv("VERKADO_FONT_DIRS")) {
        std::string_view list(value);
        // Splits at colons and drops empty parts, so "/a::/b" gives "/a" and "/b". Without a colon
        // the rest of the list is the last folder.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view folder = list.substr(0, colon);
            if (!folder.empty()) {
                options.folders.emplace_back(folder);
            }
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return options;
}

} // namespace Platform

namespace Platform::TextInternal {

namespace {

// Debian's Noto packages install here; fontconfig's folders come after for other systems.
const std::vector<std::filesystem::path> debianNotoFolders{"/usr/share/fonts/truetype/noto",
                                                           "/usr/share/fonts/opentype/noto"};

struct FcConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using FcConfigHandle = std::unique_ptr<FcConfig, FcConfigDeleter>;
using FcPatternHandle = std::unique_ptr<FcPattern, FcPatternDeleter>;

} // namespace

FontLocator::FontLocator(FontSearchOptions options)
    : folders_(std::move(options.folders)), useSystemFolders_(options.useSystemFolders) {}

// Const, yet it fills the mutable cache on the first call. The Debian folders go in before
// fontconfig is tried, so they remain when its configuration fails to load.
const std::vector<std::filesystem::path>& FontLocator::systemFolders() const {
    if (systemFolders_) {
        return *systemFolders_;
    }
    systemFolders_.emplace(debianNotoFolders);
    FcConfigHandle config(FcInitLoadConfig());
    if (!config) {
        return *systemFolders_;
    }
    FcStrList* list = FcConfigGetFontDirs(config.get());
    while (const FcChar8* folder = FcStrListNext(list)) {
        // The string belongs to the list, so it is copied into a path before FcStrListDone() frees
        // it.
        systemFolders_->emplace_back(reinterpret_cast<const char*>(folder));
    }
    FcStrListDone(list);
    return *systemFolders_;
}

std::optional<std::filesystem::path> FontLocator::find(std::string_view fileName) const {
    std::error_code error;
    const auto look =
        [&](const std::vector<std::filesystem::path>& folders) -> std::optional<std::filesystem::path> {
        for (const auto& folder : folders) {
            auto candidate = folder / fileName;
            // The error_code overload makes a folder that cannot be read count as not having the
            // file, where the other one would throw.
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
        return std::nullopt;
    };
    // A configured folder wins over the system's, and a hit here avoids building the system list.
    if (auto found = look(folders_)) {
        return found;
    }
    if (useSystemFolders_) {
        return look(systemFolders());
    }
    return std::nullopt;
}

// Looks for an upright face in regular or bold weight. The configuration is loaded with its fonts
// on each call, which is slow, so callers should keep the result.
std::optional<FamilyMatch> FontLocator::findFamily(const std::string& family, bool bold) const {
    if (!useSystemFolders_) {
        return std::nullopt;
    }
    FcConfigHandle config(FcInitLoadConfigAndFonts());
    if (!config) {
        return std::nullopt;
    }
    FcPatternHandle pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch(), which expects a pattern already
    // completed by the configuration's rules and the defaults.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternHandle match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match) {
        return std::nullopt;
    }
    // fontconfig always answers with something; only an exact family counts as found.
    FcChar8* matchedFamily = nullptr;
    // This and matchedFamily point into the match pattern and die with it; the returned
    // FamilyMatch holds its own copy of the path.
    FcChar8* file = nullptr;
    int index = 0;
    // Asking for a family that is not installed may well yield some default sans font, which the
    // name comparison rejects. Case is ignored, so "noto serif" finds "Noto Serif".
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) != 0 ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    // The result is not checked: index stays 0, the first face, if the pattern has none.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return FamilyMatch{reinterpret_cast<const char*>(file), index};
}

// Made for log messages: one configured folder "/a" gives "/a, the system font folders".
std::string FontLocator::describeSearchPath() const {
    std::string description;
    for (const auto& folder : folders_) {
        description += folder.string() + ", ";
    }
    description += useSystemFolders_ ? "the system font folders" : "no system folders";
    return description;
}

} // namespace Platform::TextInternal
