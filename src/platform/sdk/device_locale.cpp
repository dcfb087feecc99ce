#include "platform/sdk/device_locale.h"

#include "platform/sdk/environment_locale.h"

namespace Platform {
namespace {

const DeviceLocale* installed = nullptr;

} // namespace

const DeviceLocale& DeviceLocale::current() {
    // Built at the first call and kept until exit.
    static const EnvironmentLocale standIn;
    return installed != nullptr ? *installed : standIn;
}

const DeviceLocale* DeviceLocale::install(const DeviceLocale* locale) {
    const DeviceLocale* previous = installed;
    installed = locale;
    return previous;
}

} // namespace Platform
