#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/result.h"

namespace Platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

// Where the analytics services' events go: one call per event and service, the service named as the
// game's fan-out names it ("facebook", "firebase"). A failure is the platform's error, for the service
// to handle.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual Status logEvent(std::string_view service, std::string_view event,
                            const std::vector<AnalyticsParameter>& parameters) = 0;
};

} // namespace Platform
