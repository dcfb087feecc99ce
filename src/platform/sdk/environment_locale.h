#pragma once

#include "platform/sdk/device_locale.h"
#include "platform/sdk/locale_name.h"

namespace Platform {

// The desktop stand-in: the locale named by LC_ALL, else LC_MESSAGES, else LANG (the first one set
// and not empty), read at every query so a changed environment shows at once.
class EnvironmentLocale : public DeviceLocale {
public:
    std::string languageCode() const override { return read().language; }
    std::string languageIdentifier() const override { return read().identifier; }
    std::string region() const override { return read().region; }

private:
    static LocaleName read();
};

} // namespace Platform
