/*
 * Answers language codes from the EnumNames table.
 */
#include "localization/supported_languages.h"

namespace Quillmere::Consent {

std::string_view nameOf(SupportedLanguages language) {
    // The value is the index, so the table needs value order without gaps: tr = 14 reads entry 14.
    return Platform::EnumNames<SupportedLanguages>::values[static_cast<int>(language)].first;
}

std::vector<std::string> supportedLanguageCodes() {
    std::vector<std::string> codes;
    for (const auto& [name, language] : Platform::EnumNames<SupportedLanguages>::values) {
        codes.emplace_back(name);
    }
    return codes;
}

} // namespace Quillmere::Consent
