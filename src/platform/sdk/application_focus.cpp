/*
 * Drops repeated reports and stores the new state before listeners hear it.
 */
#include "platform/sdk/application_focus.h"

namespace Platform {

void ApplicationFocus::report(bool inBackground) {
    if (inBackground == inBackground_) {
        return;
    }
    inBackground_ = inBackground;
    changed_.emit(inBackground);
}

} // namespace Platform
