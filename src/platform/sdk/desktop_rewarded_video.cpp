/*
 * Plays the part of an ad service with random draws. A load may leave one unit ready, a show uses
 * it up and hands the video to the screen, and the screen's callback ends the showing and tells
 * the listener.
 */
#include "platform/sdk/desktop_rewarded_video.h"

#include "platform/core/log.h"

namespace Platform {

DesktopRewardedVideo::DesktopRewardedVideo(const ServicesSettings& settings, VideoScreen& screen)
    : settings_(settings), screen_(&screen) {}

void DesktopRewardedVideo::initialize(const RewardedVideoSetup& setup) {
    initialized_ = true;
    userConsent_ = setup.userConsent;
}

bool DesktopRewardedVideo::draw(double rate) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator_) < rate;
}

void DesktopRewardedVideo::load(const std::string& unitId) {
    if (!initialized_ || showing_) {
        return;
    }
    loadedUnit_.reset();
    // Two separate draws: with a failure rate of 0.1 and a fill rate of 0.8, a load succeeds 0.9 *
    // 0.8 = 72% of the time.
    if (draw(settings_.adLoadFailureRate)) {
        Log::debug("Rewarded video stand-in: the load failed");
    } else if (!draw(settings_.adFillRate)) {
        Log::debug("Rewarded video stand-in: no fill");
    } else {
        loadedUnit_ = unitId;
    }
}

bool DesktopRewardedVideo::isReady(const std::string& unitId) const {
    return !showing_ && loadedUnit_ && *loadedUnit_ == unitId;
}

void DesktopRewardedVideo::show(const std::string& unitId) {
    // Read before the two lines below, since either of them makes isReady false.
    const bool ready = isReady(unitId);
    loadedUnit_.reset();
    showing_ = true;
    VideoShowing showing{settings_.adCountdownSeconds, !ready || draw(settings_.adDisplayFailureRate), {}};
    if (!scripted_.empty()) {
        showing.scripted = scripted_.front();
        scripted_.pop_front();
    }
    screen_->play(showing, [this](VideoOutcome outcome) { finish(outcome); });
}

void DesktopRewardedVideo::finish(VideoOutcome outcome) {
    // Cleared before the listener is called, so that it can load the next video from its callback.
    showing_ = false;
    if (listener_ == nullptr) {
        return;
    }
    switch (outcome) {
    case VideoOutcome::Finished:
        listener_->onRewardedVideoRewarded();
        // The reward callback may have removed the listener.
        if (listener_ != nullptr) {
            listener_->onRewardedVideoHidden();
        }
        break;
    case VideoOutcome::Skipped:
        listener_->onRewardedVideoHidden();
        break;
    case VideoOutcome::DisplayFailed:
        listener_->onRewardedVideoDisplayFailed();
        break;
    }
}

} // namespace Platform
