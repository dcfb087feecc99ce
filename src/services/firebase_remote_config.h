#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "services/remote_config.h"

namespace Backend {

// The game's remote configuration, a component the service hub refers to. It answers from the values
// activated last; a key without a value answers the caller's default.
//
// The first value that cannot be read as asked is logged as "RemoteConfig error: ..." and switches
// remote configuration off for the rest of the run: every later read answers its default.
class FirebaseRemoteConfig : public Platform::Component, public IRemoteConfig {
public:
    bool s_bRemoteConfigError = false;

    // The values of a completed fetch, as text by key, replacing the ones activated before.
    void Activate(std::map<std::string, std::string, std::less<>> values);

    int GetRemoteConfigValue(std::string_view key, int defaultValue) override;

private:
    void OnError(std::string_view message);

    std::map<std::string, std::string, std::less<>> m_activated;
};

} // namespace Backend
