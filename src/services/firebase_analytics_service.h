#pragma once

#include "platform/core/component.h"
#include "services/analytics_service.h"

namespace Backend {

// Firebase Analytics. After the platform's first error the service stays silent for the rest of the
// process run; the other services go on.
class FirebaseAnalyticsService : public Platform::Component, public IAnalyticsService {
public:
    static constexpr const char* c_strServiceName = "firebase";
    static inline bool m_bFirebaseAnalyticsError = false;

    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void ReportEvent(const std::string& name, const std::string& parameterName, float value) override;
    void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) override {}
};

} // namespace Backend
