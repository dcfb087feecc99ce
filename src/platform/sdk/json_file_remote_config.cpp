#include "platform/sdk/json_file_remote_config.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/content/json_file.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// {"key": text, number or true/false, ...}, each value kept as the text the service would hand out.
Result<Values> parseValues(std::string_view text, const std::string& file) {
    auto parsed = parseJson(text, file);
    if (!parsed) {
        return parsed.error();
    }
    const nlohmann::json& json = parsed.value();
    if (!json.is_object()) {
        return Error{file + ": expected an object of remote values, {\"key\": value, ...}"};
    }
    Values values;
    for (const auto& [key, member] : json.items()) {
        if (member.is_string()) {
            values.emplace(key, member.get<std::string>());
        } else if (member.is_number() || member.is_boolean()) {
            values.emplace(key, member.dump());
        } else {
            return Error{file + ": \"" + key + "\": expected text, a number or true/false, got " +
                         member.dump()};
        }
    }
    return values;
}

Result<std::string> readPublishedFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A FIFO or a device would hold the game up: only a regular file is read.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Error{path.string() + ": is not a regular file"};
    }
    return readFile(path);
}

} // namespace

JsonFileRemoteConfig::JsonFileRemoteConfig(const DataFolder& dataFolder, std::filesystem::path publishedFile)
    : dataFolder_(dataFolder), publishedFile_(std::move(publishedFile)) {
    loadActive();
}

std::filesystem::path JsonFileRemoteConfig::publishedPath() const {
    return publishedFile_.empty() ? dataFolder_.root() / publishedFileName : publishedFile_;
}

void JsonFileRemoteConfig::loadActive() {
    if (!dataFolder_.exists(activeFileName)) {
        return;
    }
    const std::string file = (dataFolder_.root() / activeFileName).string();
    auto text = dataFolder_.read(activeFileName);
    auto values = text ? parseValues(text.value(), file) : Result<Values>(text.error());
    if (!values) {
        Log::warning("Remote configuration: the kept values are dropped: " + values.error().message);
        return;
    }
    active_ = std::move(values.value());
    keptFileReads_ = true;
}

std::shared_ptr<const RemoteOperation> JsonFileRemoteConfig::fetch() {
    const std::filesystem::path path = publishedPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Without a file of its own the data folder has no published values, as a phone offline has
        // none; a file the run names and that is not there is a mistake.
        return RemoteOperation::failed(Error{path.string() + ": no such file, so no values are published"},
                                       publishedFile_.empty());
    }
    auto text = readPublishedFile(path);
    auto values = text ? parseValues(text.value(), path.string()) : Result<Values>(text.error());
    if (!values) {
        return RemoteOperation::failed(values.error());
    }
    fetched_ = std::move(values.value());
    return RemoteOperation::succeeded();
}

std::shared_ptr<const RemoteOperation> JsonFileRemoteConfig::activate() {
    if (!fetched_) {
        return RemoteOperation::succeeded(); // nothing new to activate
    }
    // The same set again (a fetch every start, and every ten minutes) need not touch the disk.
    if (*fetched_ != active_ || !keptFileReads_) {
        const std::string kept = nlohmann::json(*fetched_).dump(2) + "\n";
        if (Status written = dataFolder_.writeAtomic(activeFileName, kept); !written.ok()) {
            return RemoteOperation::failed(written.error());
        }
        keptFileReads_ = true;
    }
    active_ = std::move(*fetched_);
    fetched_.reset();
    return RemoteOperation::succeeded();
}

RemoteValue JsonFileRemoteConfig::value(std::string_view key) const {
    const auto found = active_.find(key);
    if (found == active_.end()) {
        return {};
    }
    return {RemoteValueSource::Remote, found->second};
}

RemoteConfigService::Connector JsonFileRemoteConfig::connector(std::filesystem::path publishedFile) {
    return [publishedFile = std::move(publishedFile)](const DataFolder& dataFolder) {
        return std::make_unique<JsonFileRemoteConfig>(dataFolder, publishedFile);
    };
}

} // namespace Platform
