#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/sdk/analytics_sink.h"

namespace Backend {

// One parameter of an analytics event; a service sends the kinds its platform takes and leaves out
// the others.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::monostate, std::string, int, float, bool> value;
};

// The parameters as the platforms take them: text stays text, an int becomes a 64-bit integer and a
// float a double; any other kind is left out and the rest still go.
std::vector<Platform::AnalyticsParameter>
PlatformParameters(const std::vector<AnalyticsParameter>& parameters);

// One analytics service.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& parameterName, float value) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace Backend
