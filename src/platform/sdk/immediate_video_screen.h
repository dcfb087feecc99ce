#pragma once

#include <deque>
#include <random>

#include "platform/sdk/video_screen.h"

namespace Platform {

// The video screen of a run without a window: every video ends in the next frame. A queued outcome
// (the input script's "ad finish|skip|fail") decides the next video; without one a video that cannot
// display fails, and the others are skipped at skipRate and else watched to the end.
class ImmediateVideoScreen : public VideoScreen {
public:
    explicit ImmediateVideoScreen(double skipRate) : skipRate_(skipRate) {}

    void play(const VideoShowing& showing, std::function<void(VideoOutcome)> done) override;
    void queue(VideoOutcome outcome) { queued_.push_back(outcome); }

private:
    double skipRate_;
    std::deque<VideoOutcome> queued_;
    std::minstd_rand generator_{2};
};

} // namespace Platform
