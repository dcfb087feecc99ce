#include "app/desktop/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace App {
namespace {

// A display synchronised at the game's own rate delivers its pictures a little early or late; without
// some slack it would alternate between none and two frames a picture.
constexpr double slackInFrames = 0.1;

} // namespace

int FramePacer::framesFor(double elapsed) {
    owed_ += std::max(elapsed, 0.0);
    const double frames = std::floor(owed_ / delta_ + slackInFrames);
    if (frames > maximumCatchUp) {
        owed_ = 0.0;
        return maximumCatchUp;
    }
    owed_ -= frames * delta_;
    return static_cast<int>(frames);
}

double FramePacer::untilNextFrame() const {
    return std::max(0.0, delta_ * (1.0 - slackInFrames) - owed_);
}

} // namespace App
