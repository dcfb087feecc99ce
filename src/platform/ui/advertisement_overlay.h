#pragma once

#include "platform/core/refs.h"
#include "platform/sdk/video_screen.h"

namespace Platform {

// The desktop stand-in's rewarded video, drawn over everything on the interface: a dark full-screen
// panel that takes every tap, "Advertisement", a countdown of the showing's seconds in real time (the
// game may be paused behind it), and a close button. Closing after the countdown has earned the reward;
// closing before it, or with the back key, is a skip. A video that cannot display, or whose end was
// scripted, shows nothing and ends in the next frame.
class AdvertisementOverlay : public VideoScreen {
public:
    static constexpr int sortingOrder = 30000; // above every window

    void play(const VideoShowing& showing, std::function<void(VideoOutcome)> done) override;
    // The overlay on screen, if one is.
    ObjectRef shown() const { return shown_; }

private:
    ObjectRef shown_;
};

} // namespace Platform
