#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace Platform {

class DataFolder;

// Where a remote-configuration value comes from: the service's static value (the key has neither a
// published nor an in-app default value), an in-app default, or the published value.
enum class RemoteValueSource { Static, Default, Remote };

// A value as the service keeps it: text, read as a type on demand. A read fails when the text does
// not read as that type, as the vendor's typed reads do.
struct RemoteValue {
    RemoteValueSource source = RemoteValueSource::Static;
    std::string text;

    Result<std::int64_t> asInteger() const; // decimal digits with an optional sign
    Result<double> asDouble() const;        // a finite decimal number
    Result<bool> asBoolean() const;         // "true", "1", "yes", "on", ... or "false", "0", "no", "off", ""
};

// An operation of the service. A phone port completes it from the vendor's callback, on the main
// thread; the desktop stand-in completes it before handing it out. A caller polls it once a frame.
struct RemoteOperation {
    bool done = false;
    std::optional<Error> error; // set when it failed
    // The failure is that the service could not be reached (offline): nothing was wrong with what it
    // holds.
    bool unreachable = false;

    static std::shared_ptr<RemoteOperation> succeeded();
    static std::shared_ptr<RemoteOperation> failed(Error error, bool unreachable = false);
};

// The game's connection to its remote-configuration service. Values published outside the game are
// fetched, wait until they are activated, and are read from the active set only; the active set is
// kept across runs of the game, as the vendor keeps it on the phone.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Starts fetching the published values.
    virtual std::shared_ptr<const RemoteOperation> fetch() = 0;
    // Starts making the values of the last completed fetch the active ones.
    virtual std::shared_ptr<const RemoteOperation> activate() = 0;
    // The active value of the key: a static, empty one when the key has none.
    virtual RemoteValue value(std::string_view key) const = 0;

    using Connector = std::function<std::unique_ptr<RemoteConfigService>(const DataFolder&)>;

    // A new connection for a game whose data folder is dataFolder, made by the connector installed
    // last, or else by the desktop stand-in on the data folder's "remote_config.json".
    static std::unique_ptr<RemoteConfigService> connect(const DataFolder& dataFolder);
    // Puts another connector in use (a phone port's, a run's own file, a test's) and answers the one
    // it replaces; an empty one goes back to the stand-in.
    static Connector install(Connector connector);
};

// Installs a connector while it lives and restores the previous one after.
class ScopedRemoteConfigConnector {
public:
    explicit ScopedRemoteConfigConnector(RemoteConfigService::Connector connector)
        : previous_(RemoteConfigService::install(std::move(connector))) {}
    ~ScopedRemoteConfigConnector() { RemoteConfigService::install(std::move(previous_)); }
    ScopedRemoteConfigConnector(const ScopedRemoteConfigConnector&) = delete;
    ScopedRemoteConfigConnector& operator=(const ScopedRemoteConfigConnector&) = delete;

private:
    RemoteConfigService::Connector previous_;
};

} // namespace Platform
