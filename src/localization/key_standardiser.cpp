#include "localization/key_standardiser.h"

#include <algorithm>

#include <unicode/unistr.h>

namespace Localization {

namespace {

bool isAscii(std::string_view key) {
    return std::ranges::all_of(key, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Plain ASCII lowers the same by every locale's rules but Turkish and Azeri, which lower I apart (the
// special cases of the others need letters or marks beyond ASCII): most keys then need no round trip
// through UTF-16, which was most of the time spent reading the tables.
KeyStandardiser::KeyStandardiser(const std::string& localeIdentifier)
    : locale_(localeIdentifier.c_str()), dotlessI_(std::string_view(locale_.getLanguage()) == "tr" ||
                                                   std::string_view(locale_.getLanguage()) == "az") {}

std::string KeyStandardiser::operator()(std::string_view key) const {
    std::string lowered;
    if (isAscii(key) && (!dotlessI_ || key.find('I') == std::string_view::npos)) {
        lowered.reserve(key.size());
        for (const char c : key) {
            lowered.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    } else {
        icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size())))
            .toLower(locale_)
            .toUTF8String(lowered);
    }
    lowered.erase(std::remove(lowered.begin(), lowered.end(), ' '), lowered.end());
    return lowered;
}

} // namespace Localization
