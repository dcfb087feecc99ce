#pragma once

#include <random>

#include "platform/sdk/video_screen.h"

namespace Platform {

// The video screen of a run without a window: every video ends in the next frame, as scripted, or else
// failing when it cannot display, else skipped at skipRate, else watched to the end.
class ImmediateVideoScreen : public VideoScreen {
public:
    explicit ImmediateVideoScreen(double skipRate) : skipRate_(skipRate) {}

    void play(const VideoShowing& showing, std::function<void(VideoOutcome)> done) override;

private:
    double skipRate_;
    std::minstd_rand generator_{2};
};

} // namespace Platform
