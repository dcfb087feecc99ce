/*
 * Gives the region in upper case ("br" becomes "BR"), from the override if set, else from the
 * device locale in use at the call.
 */
#include <algorithm>
#include <cctype>

#include "platform/sdk/device_locale.h"
#include "platform/sdk/region_source.h"

namespace Platform {

std::optional<std::string> DeviceRegion::region() const {
    std::string code = override_.empty() ? DeviceLocale::current().region() : override_;
    if (code.empty()) {
        return std::nullopt;
    }
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    return code;
}

} // namespace Platform
