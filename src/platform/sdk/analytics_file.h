#pragma once

#include <optional>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/sdk/analytics_sink.h"

namespace Platform {

// The desktop stand-in of the analytics services: one JSON line per event and service appended to
// "analytics.jsonl" in the data folder, {"service", "event", "params", "game_seconds"}, the parameters as
// an object in their order. Lines already in the file stay; a file that cannot be read is left alone
// and nothing is written for the rest of the run (said once).
class AnalyticsFile : public AnalyticsSink {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    explicit AnalyticsFile(DataFolder folder) : folder_(std::move(folder)) {}

    Status logEvent(std::string_view service, std::string_view event,
                    const std::vector<AnalyticsParameter>& parameters) override;

private:
    DataFolder folder_;
    std::optional<std::string> lines_; // the file's bytes, read at the first event
    bool broken_ = false;
};

} // namespace Platform
