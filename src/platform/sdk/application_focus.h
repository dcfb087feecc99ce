#pragma once

#include "platform/core/signal.h"

namespace Platform {

// Whether the application is in the background (a phone's pause; the desktop window minimised or out
// of focus). The program reports changes; whoever cares listens.
class ApplicationFocus {
public:
    static void report(bool inBackground);
    static bool inBackground() { return inBackground_; }
    // Raised with the new state, only when it changes.
    static Signal<bool>& changed() { return changed_; }

private:
    static inline bool inBackground_ = false;
    static inline Signal<bool> changed_;
};

} // namespace Platform
