/*
 * Keeps the pending notifications in memory by id and mirrors them to a JSON file; it also looks
 * up and prints the launch extras. Sending stamps an entry with its due time and cancelling
 * removes it. Both end in write(), which rebuilds the whole document from the map, so the file is
 * output that is not read back here.
 */
#include "platform/sdk/notification_file.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace Platform {
namespace {

// Days may be fractional and are rounded to whole seconds: 0.5 days is 43200 seconds from now.
std::string localTimeAfter(double days) {
    const auto due = std::chrono::system_clock::now() +
                     std::chrono::seconds(static_cast<long long>(std::llround(days * 86400.0)));
    const std::time_t when = std::chrono::system_clock::to_time_t(due);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

std::optional<std::uint8_t> LaunchExtras::byteExtra(const std::string& key) const {
    const auto found = bytes_.find(key);
    if (found == bytes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string LaunchExtras::text() const {
    std::string text = "Bundle[{";
    for (const auto& [key, value] : bytes_) {
        // The text ends in '{' only before the first entry, afterwards in a digit, so two entries
        // read "Bundle[{a=1, b=2}]".
        if (text.back() != '{') {
            text += ", ";
        }
        text += key + "=" + std::to_string(value);
    }
    return text + "}]";
}

void NotificationFile::send(const LocalNotification& notification) {
    // The due time is fixed here, so rewriting the file for another id does not move it.
    pending_[notification.id] = Pending{notification, localTimeAfter(notification.delayDays)};
    write();
}

void NotificationFile::cancel(std::uint8_t id) {
    // An unknown id leaves an existing file alone, but a missing file is created even when nothing
    // was pending.
    if (pending_.erase(id) != 0 || !folder_.exists(fileName)) {
        write();
    }
}

void NotificationFile::write() const {
    // The ordered variant keeps the members in the order they are added instead of sorting them by
    // key.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [id, pending] : pending_) {
        const LocalNotification& n = pending.notification;
        nlohmann::ordered_json actions = nlohmann::ordered_json::array();
        for (const NotificationAction& action : n.actions) {
            actions.push_back({{"identifier", action.identifier},
                               {"title", action.title},
                               {"foreground", action.bringsToForeground}});
        }
        list.push_back({{"id", n.id},
                        {"delay_days", n.delayDays},
                        {"due", pending.due},
                        {"title", n.title},
                        {"message", n.message},
                        {"channel", n.channel},
                        {"sound", n.sound},
                        {"vibration", n.vibration},
                        {"lights", n.lights},
                        {"actions", actions}});
    }
    const nlohmann::ordered_json document{{"notifications", list}};
    // A failed write is logged and the map stays as it is, so the next write puts out the full
    // list again.
    if (Status status = folder_.writeAtomic(fileName, document.dump(2) + "\n"); !status.ok()) {
        Log::error("cannot write " + (folder_.root() / fileName).string() + ": " + status.error().message);
    }
}

} // namespace Platform
