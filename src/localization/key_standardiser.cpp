#include "localization/key_standardiser.h"

#include <algorithm>

#include <unicode/unistr.h>

namespace Localization {

KeyStandardiser::KeyStandardiser(const std::string& localeIdentifier) : locale_(localeIdentifier.c_str()) {}

std::string KeyStandardiser::operator()(std::string_view key) const {
    std::string lowered;
    icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size())))
        .toLower(locale_)
        .toUTF8String(lowered);
    lowered.erase(std::remove(lowered.begin(), lowered.end(), ' '), lowered.end());
    return lowered;
}

} // namespace Localization
