/*
 * Decides how a video ends as soon as it is played, and leaves the telling to callNextFrame.
 */
#include "platform/sdk/immediate_video_screen.h"

namespace Platform {

void ImmediateVideoScreen::play(const VideoShowing& showing, std::function<void(VideoOutcome)> done) {
    // Scripted and failing videos take no draw, so they leave the generator's sequence unmoved.
    VideoOutcome outcome = VideoOutcome::Finished;
    if (showing.scripted) {
        outcome = *showing.scripted;
    } else if (showing.displayFails) {
        outcome = VideoOutcome::DisplayFailed;
    } else if (std::uniform_real_distribution<double>(0.0, 1.0)(generator_) < skipRate_) {
        outcome = VideoOutcome::Skipped;
    }
    callNextFrame([done = std::move(done), outcome] { done(outcome); });
}

} // namespace Platform
