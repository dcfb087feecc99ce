#include "services/applovin_service.h"

#include "platform/core/log.h"

namespace Backend {

ApplovinService::ApplovinService(Platform::RewardedVideoProvider& platform, Keys keys)
    : m_platform(platform), m_keys(std::move(keys)) {}

ApplovinService::~ApplovinService() {
    m_platform.setListener(nullptr);
}

void ApplovinService::Initialize(const std::vector<std::string>& /*parameters*/, bool bUserConsent) {
    // Every player has the same user id: the game identifies nobody to the platform.
    m_platform.initialize({m_keys.APPLOVIN_KEY, "USER_ID", bUserConsent});
    m_platform.setListener(this);
    Platform::Log::debug("QM: rewarded");
    LoadRewardedAd();
}

void ApplovinService::LoadRewardedAd() {
    Platform::Log::debug("QM: rewarded");
    m_platform.load(m_keys.REWARDED_AD_ID);
}

bool ApplovinService::isRewardedVideoReady() const {
    return m_platform.isReady(m_keys.REWARDED_AD_ID);
}

bool ApplovinService::ShowRewardedVideo() {
    if (!isRewardedVideoReady()) {
        return false;
    }
    m_bRewardedThisShowing = false;
    m_platform.show(m_keys.REWARDED_AD_ID);
    return true;
}

void ApplovinService::HideRewardedVideo() {
    Platform::Log::debug("HideRewardedVideo");
}

void ApplovinService::onRewardedVideoRewarded() {
    Platform::Log::debug("QM: OnRewardedAdReceivedRewardEvent");
    m_bRewardedThisShowing = true;
    OnRewardedFinish.emit();
}

void ApplovinService::onRewardedVideoHidden() {
    Platform::Log::debug("QM: OnRewardedAdHiddenEvent");
    // A video closed before its reward ends with a skip, or the window that asked would wait for ever.
    if (!m_bRewardedThisShowing) {
        OnRewardedSkipped.emit();
    }
    LoadRewardedAd();
}

void ApplovinService::onRewardedVideoDisplayFailed() {
    Platform::Log::debug("QM: OnRewardedAdDisplayFailedEvent");
    OnRewardedFailed.emit();
    LoadRewardedAd();
}

} // namespace Backend
