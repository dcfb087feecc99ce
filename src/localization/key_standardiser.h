#pragma once

#include <string>
#include <string_view>

#include <unicode/locid.h>

namespace Localization {

// A key's table form: lower case by the rules of one locale (the device's: on a Turkish device "I"
// lowers to a dotless "ı"), with every space character (U+0020) removed. Nothing else changes: tabs
// and other white space stay part of the key.
class KeyStandardiser {
public:
    explicit KeyStandardiser(const std::string& localeIdentifier);

    std::string operator()(std::string_view key) const;

private:
    icu::Locale locale_;
    bool dotlessI_; // the locale lowers I to a dotless ı
};

} // namespace Localization
