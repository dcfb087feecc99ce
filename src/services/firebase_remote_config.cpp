/*
 * Fetches remote values, activates them and answers typed reads. Start queues each operation in
 * m_pending, onFrame polls the queue, and OnCompleted follows a successful fetch with an
 * activation. Typed reads go through ActiveValue, which yields nothing once OnError has set
 * s_bRemoteConfigError; the same flag stops new fetches and the handling of completed operations.
 */
#include "services/firebase_remote_config.h"

#include <cstdint>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Backend {

void FirebaseRemoteConfig::onCreated() {
    // Other methods test m_service for null: without a service nothing is fetched and reads answer
    // their defaults.
    m_service = Platform::RemoteConfigService::connect(Platform::Engine::current().dataFolder());
}

void FirebaseRemoteConfig::onFirstFrame() {
    if (!s_bRemoteConfigError && m_service) {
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

// Needs a service; both callers test for one first.
void FirebaseRemoteConfig::StartFetch() {
    Start(m_service->fetch(), false);
}

void FirebaseRemoteConfig::Start(std::shared_ptr<const Platform::RemoteOperation> operation,
                                 bool isActivation) {
    m_pending.push_back(
        {std::move(operation), isActivation, Platform::Engine::current().time().frameCount()});
}

void FirebaseRemoteConfig::onFrame() {
    const std::int64_t frame = Platform::Engine::current().time().frameCount();
    // Taken out first: taking one up may start the next.
    std::vector<PendingOperation> completed;
    std::vector<PendingOperation> underWay;
    for (PendingOperation& pending : m_pending) {
        // An operation started in frame 10 is taken up in frame 11 at the earliest, even if it is
        // done at once. Its activation then starts in frame 11 and is taken up in 12 or later.
        const bool ready = pending.startedInFrame < frame && pending.operation->done;
        (ready ? completed : underWay).push_back(std::move(pending));
    }
    // Must come before the loop below: OnCompleted may push an activation onto m_pending, and
    // assigning afterwards would throw it away.
    m_pending = std::move(underWay);
    for (const PendingOperation& pending : completed) {
        OnCompleted(pending);
    }
}

void FirebaseRemoteConfig::OnCompleted(const PendingOperation& pending) {
    // Once off, it stays off: operations that were under way by then end unheard.
    if (s_bRemoteConfigError) {
        return;
    }
    const Platform::RemoteOperation& operation = *pending.operation;
    // A successful activation needs no follow-up, as reads ask the service for the value each
    // time.
    if (operation.error) {
        OnError(operation.error->message, operation.unreachable);
    } else if (!pending.isActivation) {
        Start(m_service->activate(), true);
    }
}

std::optional<Platform::RemoteValue> FirebaseRemoteConfig::ActiveValue(std::string_view key) const {
    if (s_bRemoteConfigError || !m_service) {
        return std::nullopt;
    }
    Platform::RemoteValue value = m_service->value(key);
    // A Static source marks a key without a value; a value from any other source is passed on.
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
        // A value that does not read as a number does more than fall back here: it switches off
        // remote configuration for all keys.
        OnValueError(key, read.error());
        return defaultValue;
    }
    // Compared while still 64 bits wide, before the cast could change the number: 3000000000 is
    // above 2147483647, so the default is returned. Unlike a read error, this leaves remote
    // configuration on.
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
    // The lower bound is -max() because min() of a float is its smallest positive normal value,
    // not its most negative one. A value of 1e39 is above the limit of about 3.4e38 and gives the
    // default.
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

// Text needs no conversion, so this read cannot fail and never calls OnError; an empty text is
// returned as it is.
std::string FirebaseRemoteConfig::GetRemoteConfigValue(std::string_view key, std::string defaultValue) {
    const auto value = ActiveValue(key);
    return value ? value->text : defaultValue;
}

void FirebaseRemoteConfig::OnError(const std::string& message, bool unreachable) {
    // Being offline is a phone's everyday state, not a fault to warn about: the run goes on with the
    // game's own values either way.
    const std::string line = "RemoteConfig error: " + message;
    // Reachability decides only the log level; the flag below is set in both cases.
    if (unreachable) {
        Platform::Log::info(line);
    } else {
        Platform::Log::error(line);
    }
    // An ordinary member despite its prefix, so it covers this component alone. Nothing here
    // clears it again.
    s_bRemoteConfigError = true;
}

void FirebaseRemoteConfig::OnValueError(std::string_view key, const Platform::Error& error) {
    // Leaves unreachable at its default of false, so an unreadable value is logged as an error.
    OnError("key \"" + std::string(key) + "\": " + error.message);
}

void FirebaseRemoteConfig::WarnOutOfRange(std::string_view key, const std::string& text,
                                          const std::string& defaultValue) const {
    Platform::Log::warning("RemoteConfig: key \"" + std::string(key) + "\": the value " + text +
                           " is out of range; the game's " + defaultValue + " stands");
}

} // namespace Backend
