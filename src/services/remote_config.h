#pragma once

#include <string_view>

namespace Backend {

// A remote-configuration service: values published from outside the game, read by key with the
// game's own value as the default.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual int GetRemoteConfigValue(std::string_view key, int defaultValue) = 0;
};

} // namespace Backend
