/*
 * Reads a remote integer but lets only a value inside the given range through.
 */
#include "services/remote_config.h"

#include "platform/core/log.h"

namespace Backend {

int GetRemoteConfigValueIn(IRemoteConfig& remote, std::string_view key, int defaultValue,
                           const Platform::NumberRange& valid) {
    const int value = remote.GetRemoteConfigValue(key, defaultValue);
    // The default passes this check too: one outside the range is still returned, with the
    // warning.
    if (valid.holds(value)) {
        return value;
    }
    Platform::Log::warning("RemoteConfig: key \"" + std::string(key) + "\": " + valid.refusal(value).message +
                           "; the game's " + std::to_string(defaultValue) + " stands");
    return defaultValue;
}

} // namespace Backend
