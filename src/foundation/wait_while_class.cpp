/*
 * Polls a condition once per frame and runs a task when it first holds; the component passes its
 * optional wait to the OptionalWait helpers.
 */
#include "foundation/wait_while_class.h"

#include "foundation/optional_wait.h"
#include "platform/core/log.h"

namespace GameHelper {

WaitWhileClass::While::While(std::function<bool()> test, std::function<void()> task)
    : OnFinish(std::move(task)), finishTest_(std::move(test)) {
    if (!finishTest_) {
        Platform::Log::error("WaitWhileClass.While made without a test: it will never finish");
    }
}

void WaitWhileClass::While::Update() {
    // done_ is tested first, so a finished wait does not call its test again before a Reset.
    if (done_ || !finishTest_ || !finishTest_()) {
        return;
    }
    // Set before the task runs, so that a Reset inside the task stays in force.
    done_ = true;
    if (OnFinish) {
        const std::function<void()> task = OnFinish; // the task may replace OnFinish while it runs
        task();
    }
}

void WaitWhileClass::onFrame() {
    OptionalWait::stepUntilDone(WaitWhile);
}

void WaitWhileClass::ResetTime() {
    OptionalWait::reset(WaitWhile);
}

bool WaitWhileClass::Done() const {
    return OptionalWait::done(WaitWhile);
}

} // namespace GameHelper
