/*
 * Turns the text of remote values into typed results, builds operations that are already complete,
 * and chooses how a service connection is made. The typed reads report unreadable text as an error
 * instead of falling back to a default. connect() uses the one process-wide connector slot that
 * install() swaps, and falls back to the JSON file implementation when the slot is empty.
 */
#include "platform/sdk/remote_config_service.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/sdk/json_file_remote_config.h"

namespace Platform {
namespace {

// Being function-local, the slot is constructed on first use, so installing from another static's
// initialiser also works.
RemoteConfigService::Connector& installedConnector() {
    static RemoteConfigService::Connector installed;
    return installed;
}

Error notA(const std::string& text, const char* what) {
    return Error{"the value \"" + text + "\" is not " + what};
}

std::shared_ptr<RemoteOperation> finished() {
    auto operation = std::make_shared<RemoteOperation>();
    operation->done = true;
    return operation;
}

// from_chars takes no plus sign; the vendor's parse does.
std::string_view withoutPlus(const std::string& text) {
    // "+5" becomes "5", while "+-5" is passed on whole so that from_chars rejects it instead of
    // reading -5.
    return text.starts_with('+') && !text.starts_with("+-") ? std::string_view(text).substr(1)
                                                            : std::string_view(text);
}

} // namespace

Result<std::int64_t> RemoteValue::asInteger() const {
    const std::string_view digits = withoutPlus(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Comparing end with the end of the text rejects trailing characters, as in "12abc"; a value
    // beyond 64 bits comes back as an error code.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return notA(text, "a whole number");
    }
    return value;
}

Result<double> RemoteValue::asDouble() const {
    const std::string_view digits = withoutPlus(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars also reads "inf" and "nan", hence the finite check on top of the whole-text one.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        return notA(text, "a number");
    }
    return value;
}

Result<bool> RemoteValue::asBoolean() const {
    // Only case is evened out: "Yes" is true, but " yes" with its space matches neither list and
    // is an error.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The spellings the vendor's boolean read accepts.
    static constexpr std::array<std::string_view, 6> yes{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> no{"0", "false", "f", "no", "n", "off", ""};
    if (std::find(yes.begin(), yes.end(), lower) != yes.end()) {
        return true;
    }
    if (std::find(no.begin(), no.end(), lower) != no.end()) {
        return false;
    }
    return notA(text, "true or false");
}

std::shared_ptr<RemoteOperation> RemoteOperation::succeeded() {
    return finished();
}

std::shared_ptr<RemoteOperation> RemoteOperation::failed(Error error, bool unreachable) {
    auto operation = finished();
    operation->error = std::move(error);
    operation->unreachable = unreachable;
    return operation;
}

std::unique_ptr<RemoteConfigService> RemoteConfigService::connect(const DataFolder& dataFolder) {
    // An empty std::function tests false, which is how an empty connector leads back to the file
    // implementation.
    if (const Connector& installed = installedConnector()) {
        return installed(dataFolder);
    }
    return std::make_unique<JsonFileRemoteConfig>(dataFolder);
}

RemoteConfigService::Connector RemoteConfigService::install(Connector connector) {
    // The old connector is moved out before the slot is overwritten, so a caller can later restore
    // it by installing the returned one.
    Connector previous = std::move(installedConnector());
    installedConnector() = std::move(connector);
    return previous;
}

} // namespace Platform
