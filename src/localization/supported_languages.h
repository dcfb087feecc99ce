#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/field_codec.h"

namespace Quillmere::Consent {

// The languages of the consent screen; each name is the code of its table.
enum class SupportedLanguages {
    en = 0,
    pt_BR = 1,
    zh = 2,
    nl = 3,
    fi = 4,
    fr = 5,
    de = 6,
    id = 7,
    it = 8,
    ja = 9,
    ko = 10,
    pt_PT = 11,
    es = 12,
    ru = 13,
    tr = 14,
    vi = 15,
    ar = 16,
    hi = 17,
    th = 18,
};

std::string_view nameOf(SupportedLanguages language);
// The codes of every table the game ships, in value order.
std::vector<std::string> supportedLanguageCodes();

} // namespace Quillmere::Consent

template <> struct Platform::EnumNames<Quillmere::Consent::SupportedLanguages> {
    using L = Quillmere::Consent::SupportedLanguages;
    // In value order.
    static constexpr std::pair<std::string_view, L> values[] = {
        {"en", L::en}, {"pt_BR", L::pt_BR}, {"zh", L::zh}, {"nl", L::nl}, {"fi", L::fi},
        {"fr", L::fr}, {"de", L::de},       {"id", L::id}, {"it", L::it}, {"ja", L::ja},
        {"ko", L::ko}, {"pt_PT", L::pt_PT}, {"es", L::es}, {"ru", L::ru}, {"tr", L::tr},
        {"vi", L::vi}, {"ar", L::ar},       {"hi", L::hi}, {"th", L::th},
    };
};
