/*
 * Splits a POSIX locale name into a lower-case language, an upper-case region and the two joined
 * by an underscore.
 */
#include "platform/sdk/locale_name.h"

#include <algorithm>
#include <cctype>

namespace Platform {
namespace {

std::string withCase(std::string_view text, int (*convert)(int)) {
    std::string out(text);
    // The cast to unsigned char matters: tolower and toupper are undefined for negative char
    // values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [convert](unsigned char c) { return static_cast<char>(convert(c)); });
    return out;
}

} // namespace

LocaleName LocaleName::parse(std::string_view posixName) {
    // The codeset and modifier say nothing about the language.
    const std::string_view name = posixName.substr(0, posixName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return {"en", "en", ""};
    }
    const std::size_t separator = name.find_first_of("_-");
    LocaleName parts;
    parts.language = withCase(name.substr(0, separator), std::tolower);
    // "pt-br.UTF-8" is first cut to "pt-br", then gives "pt", "BR" and "pt_BR"; "DE" alone gives
    // "de" as language and identifier.
    if (separator != std::string_view::npos) {
        parts.region = withCase(name.substr(separator + 1), std::toupper);
    }
    parts.identifier = parts.region.empty() ? parts.language : parts.language + "_" + parts.region;
    return parts;
}

} // namespace Platform
