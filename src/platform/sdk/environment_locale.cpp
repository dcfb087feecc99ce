#include "platform/sdk/environment_locale.h"

#include <cstdlib>

namespace Platform {

LocaleName EnvironmentLocale::read() {
    // The precedence POSIX gives the message language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return LocaleName::parse(value);
        }
    }
    return LocaleName::parse("");
}

} // namespace Platform
