#pragma once

#include <map>

#include "platform/core/data_folder.h"
#include "platform/sdk/notification_scheduler.h"

namespace Platform {

// The desktop stand-in of local notifications: the pending ones, by id, in "notifications.json" in the
// data folder, rewritten at every change: {"notifications": [{"id", "delay_days", "due", "title",
// "message", "channel", "sound", "vibration", "lights", "actions": [{"identifier", "title",
// "foreground"}]}]}, "due" the local time it would show.
class NotificationFile : public NotificationScheduler {
public:
    static constexpr const char* fileName = "notifications.json";

    explicit NotificationFile(DataFolder folder) : folder_(std::move(folder)) {}

    void send(const LocalNotification& notification) override;
    void cancel(std::uint8_t id) override;

private:
    struct Pending {
        LocalNotification notification;
        std::string due;
    };
    void write() const;

    DataFolder folder_;
    std::map<std::uint8_t, Pending> pending_;
};

} // namespace Platform
