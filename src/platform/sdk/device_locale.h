#pragma once

#include <string>

namespace Platform {

// The device's language settings as a phone reports them: the language code ("pt"), the language with
// its region in the form of the game's table names ("pt_BR") and the region ("BR", empty when the
// device names none).
class DeviceLocale {
public:
    virtual ~DeviceLocale() = default;

    virtual std::string languageCode() const = 0;
    virtual std::string languageIdentifier() const = 0;
    virtual std::string region() const = 0;

    // The locale in use: the one installed last, or else the desktop stand-in, which reads the
    // environment as POSIX programs do.
    static const DeviceLocale& current();
    // Puts another locale in use (a phone port's, a test's) and answers the one it replaces; nullptr
    // goes back to the stand-in. The caller keeps ownership and keeps the locale alive while installed.
    static const DeviceLocale* install(const DeviceLocale* locale);
};

} // namespace Platform
