/*
 * Gives a language's name by using its numeric value as the table index.
 */
#include "consent/supported_languages.h"

namespace Quillmere::Consent {

std::string_view nameOf(SupportedLanguages language) {
    return Platform::EnumNames<SupportedLanguages>::values[static_cast<int>(language)].first;
}

} // namespace Quillmere::Consent
