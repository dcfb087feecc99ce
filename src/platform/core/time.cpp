/*
 * Advances the clocks once a frame and flags physics steps, which changes what deltaTime() reads.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/clock_source.h"

namespace Platform {

Time::Time(const ClockSource& clock) : clock_(clock), startedAt_(clock.now()), lastFrameAt_(startedAt_) {}

void Time::beginFrame() {
    const double now = clock_.now();
    const float elapsed = static_cast<float>(now - lastFrameAt_);
    lastFrameAt_ = now;
    realtime_ = now - startedAt_;
    // Clamped before scaling: a 2-second stall advances the game by 0.25 at scale 1, while
    // realtime_ takes it in full.
    unscaledDeltaTime_ = std::clamp(elapsed, 0.0f, maximumDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::beginPhysicsStep() {
    inPhysicsStep_ = true;
}

void Time::endPhysicsStep() {
    inPhysicsStep_ = false;
    ++physicsSteps_;
}

} // namespace Platform
