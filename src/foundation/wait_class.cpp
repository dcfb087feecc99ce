/*
 * Hands the frame step, the reset and the done query for Wait to the OptionalWait helpers.
 */
#include "foundation/wait_class.h"

#include "foundation/optional_wait.h"

namespace GameHelper {

void WaitClass::onFrame() {
    OptionalWait::stepUntilDone(Wait);
}

void WaitClass::ResetTime() {
    OptionalWait::reset(Wait);
}

bool WaitClass::Done() const {
    return OptionalWait::done(Wait);
}

} // namespace GameHelper
