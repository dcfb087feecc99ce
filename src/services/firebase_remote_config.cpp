#include "services/firebase_remote_config.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace Backend {

void FirebaseRemoteConfig::Activate(std::map<std::string, std::string, std::less<>> values) {
    m_activated = std::move(values);
}

int FirebaseRemoteConfig::GetRemoteConfigValue(std::string_view key, int defaultValue) {
    if (s_bRemoteConfigError) {
        return defaultValue;
    }
    const auto found = m_activated.find(key);
    if (found == m_activated.end()) {
        return defaultValue;
    }
    const std::string& text = found->second;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        OnError("the value \"" + text + "\" of key \"" + std::string(key) + "\" is not a whole number");
        return defaultValue;
    }
    // Read as a 64-bit number and narrowed, as the service's own typed getters do.
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

void FirebaseRemoteConfig::OnError(std::string_view message) {
    Platform::Log::error("RemoteConfig error: " + std::string(message));
    s_bRemoteConfigError = true;
}

} // namespace Backend
