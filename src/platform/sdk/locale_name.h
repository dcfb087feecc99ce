#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The parts of a POSIX locale name, language[_REGION][.codeset][@modifier]: "pt_BR.UTF-8" gives
// "pt", "pt_BR" and "BR". "C", "POSIX" and an empty name mean no language choice and read as English.
struct LocaleName {
    std::string language;
    std::string identifier;
    std::string region;

    static LocaleName parse(std::string_view posixName);
};

} // namespace Platform
