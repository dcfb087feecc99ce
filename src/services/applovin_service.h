#pragma once

#include <string>

#include "platform/sdk/rewarded_video_provider.h"
#include "services/ads_service.h"

namespace Backend {

// The game's one advertising service, over the mediation platform's rewarded videos. The SDK key and
// the unit ids are the build's settings, handed in at construction and never logged.
class ApplovinService : public IAdsService, private Platform::RewardedVideoListener {
public:
    struct Keys {
        std::string APPLOVIN_KEY;
        std::string REWARDED_AD_ID;
        std::string INTERSTITIAL_AD_ID;
        std::string BANNER_AD_ID;
    };

    ApplovinService(Platform::RewardedVideoProvider& platform, Keys keys);
    ~ApplovinService() override;
    ApplovinService(const ApplovinService&) = delete;
    ApplovinService& operator=(const ApplovinService&) = delete;

    void Initialize(const std::vector<std::string>& parameters, bool bUserConsent) override;
    bool ShowRewardedVideo() override;
    void HideRewardedVideo() override;
    bool isRewardedVideoReady() const override;

private:
    void LoadRewardedAd();
    void onRewardedVideoRewarded() override;
    void onRewardedVideoHidden() override;
    void onRewardedVideoDisplayFailed() override;

    Platform::RewardedVideoProvider& m_platform;
    Keys m_keys;
    bool m_bRewardedThisShowing = false;
};

} // namespace Backend
