/*
 * Sends events to the analytics sink for the one instance held in s_instance. The first instance
 * created takes that place and follows focus changes until it is destroyed. Reports from an
 * instance that is not registered are dropped.
 */
#include "services/facebook_service.h"

#include "platform/core/log.h"
#include "platform/sdk/application_focus.h"
#include "platform/sdk/outside_services.h"

namespace Backend {
void FacebookService::onCreated() {
    Platform::Log::info("FacebookService AWAKE");
    // A second instance leaves here without subscribing, and the first one stays registered.
    if (s_instance != nullptr) {
        Platform::Log::error("YOU must destroy previous Facebook!");
        return;
    }
    s_instance = this;
    InitializeOrActivate();
    // The callback captures this, so onDestroyed has to unsubscribe it before the object goes.
    m_focusSubscription = Platform::ApplicationFocus::changed().subscribe([this](bool inBackground) {
        if (!inBackground) {
            InitializeOrActivate();
        }
    });
}

void FacebookService::onDestroyed() {
    // A duplicate never subscribed, so its destruction must not touch the registered instance or
    // its subscription.
    if (s_instance == this) {
        s_instance = nullptr;
        Platform::ApplicationFocus::changed().unsubscribe(m_focusSubscription);
    }
}

// The desktop platform initialises at once; activating the app again has nothing to do there.
void FacebookService::InitializeOrActivate() {
    m_bPlatformInitialized = true;
}

void FacebookService::ReportEvent(const std::string& name) {
    // The empty list selects the overload below, which holds the registration check for both.
    ReportEvent(name, {});
}

void FacebookService::ReportEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    if (!m_bPlatformInitialized || !IsRegistered()) {
        return;
    }
    if (Platform::Status status = Platform::OutsideServices::current().analytics().logEvent(
            c_strServiceName, name, PlatformParameters(parameters));
        !status.ok()) {
        // A failed event is logged and lost, but later ones are still sent.
        Platform::Log::error("FacebookService error: " + status.error().message);
    }
}

void FacebookService::ReportEvent(const std::string& /*name*/, const std::string& /*parameterName*/,
                                  float /*value*/) {
    Platform::Log::error("NOt implemented");
}

void FacebookService::SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {
    Platform::Log::error("NOt implemented");
}

} // namespace Backend
