/*
 * Keeps the choice in the preferences alone, with no cached copy, so every read reflects the
 * stored value.
 */
#include "foundation/color_blind_lights.h"

#include "platform/core/engine.h"
#include "platform/core/preferences.h"

namespace GameHelper {

bool ColorBlindLights::on() {
    return Platform::Engine::current().preferences().getInt(preference, 0) == 1;
}

Platform::Status ColorBlindLights::set(bool on) {
    Platform::Preferences& preferences = Platform::Engine::current().preferences();
    preferences.setInt(preference, on ? 1 : 0);
    // Listeners are told even when saving fails.
    const Platform::Status saved = preferences.save();
    changed_.emit(on);
    return saved;
}

} // namespace GameHelper
