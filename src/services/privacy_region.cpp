/*
 * Decides by a fixed list whether a region needs the privacy window, and names regions through
 * ICU.
 */
#include "services/privacy_region.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Backend {

bool IsPrivacyRegulatedRegion(const std::string& regionCode) {
    static constexpr std::array<std::string_view, 28> regulated{
        "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR",
        "HU", "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
    // The match is exact and case-sensitive: "DE" is found, "de" is not.
    return std::find(regulated.begin(), regulated.end(), regionCode) != regulated.end();
}

std::string RegionName(const std::string& regionCode) {
    icu::UnicodeString name;
    // "und" is the undetermined language; with it "DE" is read as a country, not as the language
    // "de".
    icu::Locale(("und_" + regionCode).c_str()).getDisplayCountry(icu::Locale::getEnglish(), name);
    std::string text;
    name.toUTF8String(text);
    return text.empty() ? regionCode : text;
}

} // namespace Backend
