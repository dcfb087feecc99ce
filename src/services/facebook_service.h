#pragma once

#include "platform/core/component.h"
#include "services/analytics_service.h"

namespace Backend {

// Facebook app events. One is registered at a time; the platform is initialised when the service is
// created and activated again at every return from the background. Events before it is initialised are
// dropped.
class FacebookService : public Platform::Component, public IAnalyticsService {
public:
    static constexpr const char* c_strServiceName = "facebook";

    void onCreated() override;
    void onDestroyed() override;

    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void ReportEvent(const std::string& name, const std::string& parameterName, float value) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    bool IsRegistered() const { return s_instance == this; }

private:
    void InitializeOrActivate();

    static inline FacebookService* s_instance = nullptr;
    bool m_bPlatformInitialized = false;
    std::uint32_t m_focusSubscription = 0;
};

} // namespace Backend
