#pragma once

#include <deque>
#include <optional>
#include <random>
#include <string>

#include "platform/sdk/rewarded_video_provider.h"
#include "platform/sdk/services_settings.h"
#include "platform/sdk/video_screen.h"

namespace Platform {

// The desktop stand-in of the mediation platform. A load gets a video at once, or none, as the settings'
// fill and load-failure rates draw it; a shown video plays on the video screen (the window's overlay,
// or the headless one) and fails to display at the settings' display-failure rate. Draws come from a
// generator of its own with a fixed seed, so that the game's random sequence is never disturbed and a
// run replays the same.
class DesktopRewardedVideo : public RewardedVideoProvider {
public:
    DesktopRewardedVideo(const ServicesSettings& settings, VideoScreen& screen);

    void initialize(const RewardedVideoSetup& setup) override;
    void setListener(RewardedVideoListener* listener) override { listener_ = listener; }
    void load(const std::string& unitId) override;
    bool isReady(const std::string& unitId) const override;
    void show(const std::string& unitId) override;

    void useScreen(VideoScreen& screen) { screen_ = &screen; }
    // The next shown video ends so, whatever the rates draw.
    void queueOutcome(VideoOutcome outcome) { scripted_.push_back(outcome); }
    bool userConsent() const { return userConsent_; }

private:
    bool draw(double rate);
    void finish(VideoOutcome outcome);

    ServicesSettings settings_;
    VideoScreen* screen_;
    RewardedVideoListener* listener_ = nullptr;
    std::minstd_rand generator_{1};
    bool initialized_ = false;
    bool userConsent_ = false;
    bool showing_ = false;
    std::optional<std::string> loadedUnit_;
    std::deque<VideoOutcome> scripted_;
};

} // namespace Platform
