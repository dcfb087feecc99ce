#pragma once

#include <string>
#include <string_view>

#include "platform/content/number_range.h"
#include "platform/core/signal.h"

namespace Backend {

// A remote-configuration service: values published from outside the game, read by key with the
// game's own value as the default.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // Raised by every Fetch, at once: what listeners read then was activated by an earlier fetch.
    Platform::Signal<> OnRemoteConfigUpdated;

    virtual void Fetch() = 0;
    virtual int GetRemoteConfigValue(std::string_view key, int defaultValue) = 0;
    virtual float GetRemoteConfigValue(std::string_view key, float defaultValue) = 0;
    virtual bool GetRemoteConfigValue(std::string_view key, bool defaultValue) = 0;
    virtual std::string GetRemoteConfigValue(std::string_view key, std::string defaultValue) = 0;
    // A text default given as a literal, which would otherwise pick the bool form.
    std::string GetRemoteConfigValue(std::string_view key, const char* defaultValue) {
        return GetRemoteConfigValue(key, std::string(defaultValue));
    }
};

// The int value of the key when it lies in `valid`; otherwise the default, with one warning that names
// the key. For values the game divides by, counts down from or waits for: a count of 0 cars would win
// a level before it starts.
int GetRemoteConfigValueIn(IRemoteConfig& remote, std::string_view key, int defaultValue,
                           const Platform::NumberRange& valid);

} // namespace Backend
