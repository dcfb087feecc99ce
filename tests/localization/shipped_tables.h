/*
 * Reads the language tables from the content folder without an engine, so tests can inspect both
 * their raw bytes and their parsed entries.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "localization/idiom_data.h"
#include "localization/key_standardiser.h"
#include "localization/supported_languages.h"

// The language tables the game ships, read straight from the content folder.
namespace Shipped {

inline const std::filesystem::path content = VERKADO_CONTENT_DIR;

inline std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps carriage returns visible to the tests. A file that cannot be opened reads
    // as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline Localization::IdiomData shippedTable(const std::string& code) {
    // Keys of all tables are lowered by English rules, so they compare equal across languages.
    static const Localization::KeyStandardiser standardise("en");
    const std::string path = "Localization/" + code;
    return Localization::parseIdiom(code, path, readFile(content / (path + ".txt")), standardise);
}

// Every SupportedLanguages code, in value order.
inline std::vector<std::string> allCodes() {
    std::vector<std::string> codes;
    for (const auto& [name, language] : Platform::EnumNames<Quillmere::Consent::SupportedLanguages>::values) {
        codes.emplace_back(name);
    }
    return codes;
}

} // namespace Shipped
