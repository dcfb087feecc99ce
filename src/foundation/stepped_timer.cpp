#include "foundation/stepped_timer.h"

#include "platform/core/engine.h"

namespace GameHelper {

void SteppedTimer::Update() {
    if (done_) {
        return;
    }
    if (finishTime_ <= time_) {
        done_ = true;
        if (OnFinish) {
            // A copy: the task may replace OnFinish while it runs.
            const std::function<void()> task = OnFinish;
            task();
        }
    }
    // Read after the task, so that a Reset inside it leaves just this frame's time.
    time_ += Platform::Engine::current().time().deltaTime();
}

void SteppedTimer::Reset() {
    done_ = false;
    time_ = 0.0f;
}

} // namespace GameHelper
