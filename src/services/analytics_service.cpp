/*
 * Converts analytics parameters to the platform's type, keeping their order.
 */
#include "services/analytics_service.h"

namespace Backend {

std::vector<Platform::AnalyticsParameter>
PlatformParameters(const std::vector<AnalyticsParameter>& parameters) {
    std::vector<Platform::AnalyticsParameter> converted;
    for (const AnalyticsParameter& parameter : parameters) {
        // get_if matches only the exact kind held, so a bool is not taken for an int: the values 1
        // and true give a single entry, the 1.
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            converted.push_back({parameter.name, *text});
        } else if (const auto* whole = std::get_if<int>(&parameter.value)) {
            converted.push_back({parameter.name, static_cast<std::int64_t>(*whole)});
        } else if (const auto* real = std::get_if<float>(&parameter.value)) {
            converted.push_back({parameter.name, static_cast<double>(*real)});
        }
    }
    return converted;
}

} // namespace Backend
