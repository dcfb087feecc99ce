#pragma once

#include <string>
#include <vector>

#include "services/analytics_service.h"

namespace Backend {

inline constexpr const char* ApplicationVersion = "1.0";

// The analytics fan-out: every event goes once to each service, in list order. The plain form adds the
// two standard parameters, "version" and "date" (today, as the device's region writes a short date).
class MainAnalyticsService {
public:
    explicit MainAnalyticsService(std::vector<IAnalyticsService*> services)
        : m_services(std::move(services)) {}

    void ReportEvent(const std::string& name);
    void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void ReportEvent(const std::string& name, const std::string& parameterName, float value);
    void SetUserProperty(const std::string& name, const std::string& value);

    // Today's date in the device locale's short form.
    static std::string ShortLocalDate();

private:
    std::vector<IAnalyticsService*> m_services;
};

} // namespace Backend
