/*
 * Sends events to the analytics sink until one fails. The other ReportEvent overloads pass through
 * the one taking a list, so the error flag is tested and set in one place.
 */
#include "services/firebase_analytics_service.h"

#include "platform/core/log.h"
#include "platform/sdk/outside_services.h"

namespace Backend {
void FirebaseAnalyticsService::ReportEvent(const std::string& name) {
    ReportEvent(name, {});
}

void FirebaseAnalyticsService::ReportEvent(const std::string& name,
                                           const std::vector<AnalyticsParameter>& parameters) {
    if (m_bFirebaseAnalyticsError) {
        return;
    }
    if (Platform::Status status = Platform::OutsideServices::current().analytics().logEvent(
            c_strServiceName, name, PlatformParameters(parameters));
        !status.ok()) {
        Platform::Log::error("FirebaseAnalyticsService FirebaseAnalytics error: " + status.error().message);
        // The flag is static: one failure silences every instance.
        m_bFirebaseAnalyticsError = true;
    }
}

void FirebaseAnalyticsService::ReportEvent(const std::string& name, const std::string& parameterName,
                                           float value) {
    // Becomes a list of one float, which PlatformParameters widens to a double.
    ReportEvent(name, {{parameterName, value}});
}

} // namespace Backend
