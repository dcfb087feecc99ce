#pragma once

#include "platform/core/result.h"
#include "platform/core/signal.h"

namespace GameHelper {

// Which lamps the traffic lights show: round ones told apart by colour, or the colour-blind set, told
// apart by shape as well. The choice is stored under the preference "colorBlindLights" (1: on), so it
// holds across runs; lights already showing hear a change the options make through `changed()`.
class ColorBlindLights {
public:
    static constexpr const char* preference = "colorBlindLights";

    static bool on();
    // Stores the choice at once and tells the lights. A failed write is returned; the choice still
    // holds for this run.
    [[nodiscard]] static Platform::Status set(bool on);
    // Raised with the new choice.
    static Platform::Signal<bool>& changed() { return changed_; }

private:
    static inline Platform::Signal<bool> changed_;
};

} // namespace GameHelper
