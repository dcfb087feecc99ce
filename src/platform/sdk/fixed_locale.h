#pragma once

#include <string_view>

#include "platform/sdk/device_locale.h"
#include "platform/sdk/locale_name.h"

namespace Platform {

// A device locale given by name ("pt_BR", "ja_JP.UTF-8"), for tests and for a run that asks for one.
class FixedLocale : public DeviceLocale {
public:
    explicit FixedLocale(std::string_view posixName) : name_(LocaleName::parse(posixName)) {}

    std::string languageCode() const override { return name_.language; }
    std::string languageIdentifier() const override { return name_.identifier; }
    std::string region() const override { return name_.region; }

private:
    LocaleName name_;
};

// Installs a FixedLocale while it lives and restores the previous locale after.
class ScopedDeviceLocale {
public:
    explicit ScopedDeviceLocale(std::string_view posixName)
        : locale_(posixName), previous_(DeviceLocale::install(&locale_)) {}
    ~ScopedDeviceLocale() { DeviceLocale::install(previous_); }
    ScopedDeviceLocale(const ScopedDeviceLocale&) = delete;
    ScopedDeviceLocale& operator=(const ScopedDeviceLocale&) = delete;

private:
    FixedLocale locale_;
    const DeviceLocale* previous_;
};

} // namespace Platform
