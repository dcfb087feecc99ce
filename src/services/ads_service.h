#pragma once

#include <string>
#include <vector>

#include "platform/core/signal.h"

namespace Backend {

// One advertising service. The game uses only its rewarded videos; the notifications are raised on the
// main thread, never inside ShowRewardedVideo.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void Initialize(const std::vector<std::string>& parameters, bool bUserConsent) = 0;
    // Starts a rewarded video if one is ready; true when it did.
    virtual bool ShowRewardedVideo() = 0;
    virtual void HideRewardedVideo() = 0;
    virtual bool isRewardedVideoReady() const = 0;

    Platform::Signal<> OnRewardedFinish; // the viewer earned the reward
    Platform::Signal<> OnRewardedSkipped;
    Platform::Signal<> OnRewardedFailed; // a started video could not be displayed
};

} // namespace Backend
