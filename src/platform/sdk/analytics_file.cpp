/*
 * Keeps the whole log in memory and writes all of it back for each event. The first event reads
 * what the file already holds; later ones only add their line to that copy.
 */
#include "platform/sdk/analytics_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace Platform {

Status AnalyticsFile::logEvent(std::string_view service, std::string_view event,
                               const std::vector<AnalyticsParameter>& parameters) {
    // After a failed read each call returns the error here, without logging again.
    if (broken_) {
        return Error{"cannot read " + (folder_.root() / fileName).string()};
    }
    if (!lines_) {
        if (folder_.exists(fileName)) {
            auto stored = folder_.read(fileName);
            if (!stored) {
                broken_ = true;
                Log::error("cannot read " + (folder_.root() / fileName).string() + ": " +
                           stored.error().message + "; no analytics are written in this run");
                return Error{"cannot read " + (folder_.root() / fileName).string()};
            }
            lines_ = std::move(stored.value());
            if (!lines_->empty() && lines_->back() != '\n') {
                *lines_ += '\n'; // a line cut short by an earlier crash stays a line of its own
            }
        } else {
            lines_.emplace();
        }
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // The visit keeps each value's own type, so a number is written as 3 and a string as "3".
        // A repeated name keeps its last value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    const double gameSeconds = Engine::exists() ? Engine::current().time().time() : 0.0;
    const nlohmann::ordered_json line{
        {"service", service}, {"event", event}, {"params", params}, {"game_seconds", gameSeconds}};
    *lines_ += line.dump() + "\n";
    // The line is already in lines_, so if this write fails the next event writes it too.
    return folder_.writeAtomic(fileName, *lines_);
}

} // namespace Platform
