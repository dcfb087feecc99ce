#pragma once

#include <string>

namespace Platform {

// What a rewarded-video platform tells the game, on the main thread and never inside the call that
// caused it: the viewer earned the reward, the video closed (after a reward or without one), or a video
// that show() accepted could not be displayed.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoRewarded() = 0;
    virtual void onRewardedVideoHidden() = 0;
    virtual void onRewardedVideoDisplayFailed() = 0;
};

struct RewardedVideoSetup {
    std::string sdkKey;
    std::string userId;
    bool userConsent = false;
};

// A rewarded-video mediation platform: initialised once, then videos are loaded, asked after and shown
// by ad-unit id, one loaded video at a time.
class RewardedVideoProvider {
public:
    virtual ~RewardedVideoProvider() = default;

    virtual void initialize(const RewardedVideoSetup& setup) = 0;
    // Null detaches; a listener detaches itself before it goes.
    virtual void setListener(RewardedVideoListener* listener) = 0;
    virtual void load(const std::string& unitId) = 0;
    virtual bool isReady(const std::string& unitId) const = 0;
    // Shows the loaded video of the unit; one not ready ends with a display failure.
    virtual void show(const std::string& unitId) = 0;
};

} // namespace Platform
