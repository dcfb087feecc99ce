#include "services/firebase_remote_config.h"

#include <cstdint>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Backend {

void FirebaseRemoteConfig::onCreated() {
    m_service = Platform::RemoteConfigService::connect(Platform::Engine::current().dataFolder());
}

void FirebaseRemoteConfig::onFirstFrame() {
    if (!s_bRemoteConfigError) {
        StartFetch();
    }
}

void FirebaseRemoteConfig::Fetch() {
    if (s_bRemoteConfigError || !m_service) {
        return;
    }
    StartFetch();
    Platform::Log::info("ActivateFetched()");
    OnRemoteConfigUpdated.emit();
}

void FirebaseRemoteConfig::StartFetch() {
    startRoutine(ActivateWhenFetched(m_service->fetch()));
}

Platform::Routine
FirebaseRemoteConfig::ActivateWhenFetched(std::shared_ptr<const Platform::RemoteOperation> fetch) {
    // The vendor hands a completed task back on the main thread, in a later frame.
    co_await Platform::WaitUntil([fetch] { return fetch->done; });
    if (fetch->error) {
        OnError(fetch->error->message, fetch->unreachable);
        co_return;
    }
    if (s_bRemoteConfigError) {
        co_return;
    }
    const std::shared_ptr<const Platform::RemoteOperation> activation = m_service->activate();
    co_await Platform::WaitUntil([activation] { return activation->done; });
    if (activation->error) {
        OnError(activation->error->message);
    }
}

std::optional<Platform::RemoteValue> FirebaseRemoteConfig::ActiveValue(std::string_view key) const {
    if (s_bRemoteConfigError || !m_service) {
        return std::nullopt;
    }
    Platform::RemoteValue value = m_service->value(key);
    if (value.source == Platform::RemoteValueSource::Static) {
        return std::nullopt;
    }
    return value;
}

int FirebaseRemoteConfig::GetRemoteConfigValue(std::string_view key, int defaultValue) {
    const auto value = ActiveValue(key);
    if (!value) {
        return defaultValue;
    }
    const auto read = value->asInteger();
    if (!read) {
        OnValueError(key, read.error());
        return defaultValue;
    }
    if (read.value() < std::numeric_limits<std::int32_t>::min() ||
        read.value() > std::numeric_limits<std::int32_t>::max()) {
        WarnOutOfRange(key, value->text, std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<int>(read.value());
}

float FirebaseRemoteConfig::GetRemoteConfigValue(std::string_view key, float defaultValue) {
    const auto value = ActiveValue(key);
    if (!value) {
        return defaultValue;
    }
    const auto read = value->asDouble();
    if (!read) {
        OnValueError(key, read.error());
        return defaultValue;
    }
    if (read.value() < -std::numeric_limits<float>::max() ||
        read.value() > std::numeric_limits<float>::max()) {
        WarnOutOfRange(key, value->text, std::to_string(defaultValue));
        return defaultValue;
    }
    return static_cast<float>(read.value());
}

bool FirebaseRemoteConfig::GetRemoteConfigValue(std::string_view key, bool defaultValue) {
    const auto value = ActiveValue(key);
    if (!value) {
        return defaultValue;
    }
    const auto read = value->asBoolean();
    if (!read) {
        OnValueError(key, read.error());
        return defaultValue;
    }
    return read.value();
}

std::string FirebaseRemoteConfig::GetRemoteConfigValue(std::string_view key, std::string defaultValue) {
    const auto value = ActiveValue(key);
    return value ? value->text : defaultValue;
}

void FirebaseRemoteConfig::OnError(const std::string& message, bool unreachable) {
    // Offline is no fault of the game's: the run goes on with its own values, as it does after any error.
    const std::string line = "RemoteConfig error: " + message;
    if (unreachable) {
        Platform::Log::warning(line);
    } else {
        Platform::Log::error(line);
    }
    s_bRemoteConfigError = true;
}

void FirebaseRemoteConfig::OnValueError(std::string_view key, const Platform::Error& error) {
    OnError("key \"" + std::string(key) + "\": " + error.message);
}

void FirebaseRemoteConfig::WarnOutOfRange(std::string_view key, const std::string& text,
                                          const std::string& defaultValue) const {
    Platform::Log::warning("RemoteConfig: key \"" + std::string(key) + "\": the value " + text +
                           " is out of range; the game's " + defaultValue + " stands");
}

} // namespace Backend
