#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/sdk/remote_config_service.h"
#include "services/remote_config.h"

namespace Backend {

// The game's remote configuration, a component the service hub refers to, on the platform's
// remote-configuration service. Reads answer from the values activated last; a key without a value
// answers the caller's default.
//
// A fetch completes later, and its values are activated after that, each step in a later frame: Fetch
// raises OnRemoteConfigUpdated at once, so its listeners read what an earlier fetch activated (at the
// first fetch of a fresh install, nothing) and see this fetch's values at a later raise.
//
// The first failure of the service (a fetch or activation that fails, a value that does not read as the
// type asked) is logged as "RemoteConfig error: ..." and switches remote configuration off for the rest
// of the run: nothing more is fetched and every read answers its default.
class FirebaseRemoteConfig : public Platform::Component, public IRemoteConfig {
public:
    bool s_bRemoteConfigError = false;

    void Fetch() override;
    // The value read as a 64-bit number; one that does not fit 32 bits answers the default with a
    // warning rather than a wrapped number.
    int GetRemoteConfigValue(std::string_view key, int defaultValue) override;
    // The value read as a double; one beyond a float's range answers the default with a warning.
    float GetRemoteConfigValue(std::string_view key, float defaultValue) override;
    bool GetRemoteConfigValue(std::string_view key, bool defaultValue) override;
    std::string GetRemoteConfigValue(std::string_view key, std::string defaultValue) override;
    using IRemoteConfig::GetRemoteConfigValue;

    void onCreated() override;
    // The start-up fetch, which tells no listener.
    void onFirstFrame() override;
    // Takes up the operations that have completed since an earlier frame.
    void onFrame() override;

private:
    // A fetch or an activation under way. Its outcome is taken up in a frame after the one it started
    // in, as the vendor's continuations run on the main thread once its task completes.
    struct PendingOperation {
        std::shared_ptr<const Platform::RemoteOperation> operation;
        bool isActivation;
        std::int64_t startedInFrame;
    };

    void StartFetch();
    void Start(std::shared_ptr<const Platform::RemoteOperation> operation, bool isActivation);
    void OnCompleted(const PendingOperation& pending);
    // The value the key has, or none when the default applies (remote configuration is off, or the
    // key has no value).
    std::optional<Platform::RemoteValue> ActiveValue(std::string_view key) const;
    void OnError(const std::string& message, bool unreachable = false);
    void OnValueError(std::string_view key, const Platform::Error& error);
    void WarnOutOfRange(std::string_view key, const std::string& text, const std::string& defaultValue) const;

    std::unique_ptr<Platform::RemoteConfigService> m_service;
    std::vector<PendingOperation> m_pending;
};

} // namespace Backend
