#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Unicode case mapping of UTF-8 text ("ß" becomes "SS"; with locale "tr", "i" becomes "İ"). The locale is
// a language code such as "tr" or "pt_BR"; empty means the language-neutral rules.
std::string toUpper(std::string_view utf8, std::string_view locale = "");
std::string toLower(std::string_view utf8, std::string_view locale = "");

} // namespace Platform
