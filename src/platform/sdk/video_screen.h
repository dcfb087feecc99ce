#pragma once

#include <functional>
#include <optional>

namespace Platform {

enum class VideoOutcome { Finished, Skipped, DisplayFailed };

struct VideoShowing {
    double countdownSeconds = 5.0; // how long the video plays before closing it earns the reward
    bool displayFails = false;     // the platform could not display it
    // Decided beforehand (an input script's "ad finish|skip|fail"): the video ends so at once.
    std::optional<VideoOutcome> scripted;
};

// Where a rewarded video plays: the window's overlay, or a headless stand-in that ends it at once.
// done is called exactly once, on a later frame, never inside play().
class VideoScreen {
public:
    virtual ~VideoScreen() = default;
    virtual void play(const VideoShowing& showing, std::function<void(VideoOutcome)> done) = 0;
};

// Runs action in the first frame after this call, once, even across a scene load; nothing when the
// engine goes first.
void callNextFrame(std::function<void()> action);

} // namespace Platform
