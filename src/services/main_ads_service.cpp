/*
 * Presents several advertising services as one: requests go down to the owned services, and their
 * rewarded-video results come back up through this object's own signals. The order of the list
 * given to the constructor decides which service is asked first. Initialize must run before a
 * result can reach a subscriber here.
 */
#include "services/main_ads_service.h"

namespace Backend {

MainAdsService::MainAdsService(std::vector<std::unique_ptr<IAdsService>> services)
    : m_services(std::move(services)) {}

// Call it once: each call subscribes again, and a second one would make every result arrive twice.
// The handlers capture this, so the object must stay at its address while its services can still
// raise signals.
void MainAdsService::Initialize(const std::vector<std::string>& parameters, bool bUserConsent) {
    for (const auto& service : m_services) {
        service->Initialize(parameters, bUserConsent);
        service->OnRewardedFinish.subscribe([this] { OnRewardedFinish.emit(); });
        service->OnRewardedFailed.subscribe([this] { OnRewardedFailed.emit(); });
        service->OnRewardedSkipped.subscribe([this] { OnRewardedSkipped.emit(); });
    }
}

bool MainAdsService::ShowRewardedVideo() {
    for (const auto& service : m_services) {
        if (service->isRewardedVideoReady()) {
            // The first ready service decides. If it then fails to show the video, its false is
            // returned and later services are not tried.
            return service->ShowRewardedVideo();
        }
    }
    return false;
}

void MainAdsService::HideRewardedVideo() {
    // Which service showed the video is not recorded, so all of them are told to hide it.
    for (const auto& service : m_services) {
        service->HideRewardedVideo();
    }
}

bool MainAdsService::isRewardedVideoReady() const {
    for (const auto& service : m_services) {
        if (service->isRewardedVideoReady()) {
            return true;
        }
    }
    return false;
}

} // namespace Backend
