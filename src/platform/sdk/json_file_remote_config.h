#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/sdk/remote_config_service.h"

namespace Platform {

// The desktop stand-in for the vendor's service. The published values are one JSON file, by default
// "remote_config.json" in the data folder: an object whose members are text, numbers or true/false,
// {"RateShowLvl": 4, "Lisbon": 12}. A fetch reads the file whole, as the vendor's fetch gets the whole
// set: a missing data-folder file is a fetch that could not reach the service (as offline); a missing
// file named by the run, a file that cannot be read, or one that holds anything else, a failed fetch
// whose message names the file and the place.
//
// The active values are kept in "remote_config_active.json" in the data folder, so that a later run
// starts with them, as the phone does. A kept file that does not read is dropped with a warning.
class JsonFileRemoteConfig : public RemoteConfigService {
public:
    static constexpr const char* publishedFileName = "remote_config.json";
    static constexpr const char* activeFileName = "remote_config_active.json";

    // Publishes from publishedFile, or from the data folder's own file when it is empty.
    explicit JsonFileRemoteConfig(const DataFolder& dataFolder, std::filesystem::path publishedFile = {});

    std::shared_ptr<const RemoteOperation> fetch() override;
    std::shared_ptr<const RemoteOperation> activate() override;
    RemoteValue value(std::string_view key) const override;

    // A connector for the file (the data folder's when empty).
    static Connector connector(std::filesystem::path publishedFile);

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    std::filesystem::path publishedPath() const;
    void loadActive();

    DataFolder dataFolder_;
    std::filesystem::path publishedFile_;
    std::optional<Values> fetched_;
    Values active_;
    bool keptFileReads_ = false; // the kept file holds active_, so an unchanged set need not be written
};

} // namespace Platform
