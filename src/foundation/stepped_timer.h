#pragma once

#include <functional>

namespace GameHelper {

// A timer that its owner steps once per frame in scaled game time. It fires at the first step at which
// the time gathered in earlier steps has reached FinishTime, then stays done until Reset.
class SteppedTimer {
public:
    explicit SteppedTimer(float time) : finishTime_(time) {}
    SteppedTimer(float time, std::function<void()> task) : OnFinish(std::move(task)), finishTime_(time) {}

    float FinishTime() const { return finishTime_; }
    bool Done() const { return done_; }

    // One step. OnFinish may Reset the timer; the timer itself must outlive the call.
    void Update();
    void Reset();

    std::function<void()> OnFinish; // may be empty

protected:
    float finishTime_;
    float time_ = 0.0f; // scaled seconds since creation or the last Reset
    bool done_ = false;
};

} // namespace GameHelper
