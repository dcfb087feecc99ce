#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct NotificationAction {
    std::uint8_t identifier = 0;
    std::string title;
    bool bringsToForeground = false;
};

struct LocalNotification {
    std::uint8_t id = 0;
    double delayDays = 0.0;
    std::string title;
    std::string message;
    std::string channel;
    bool sound = true;
    bool vibration = true;
    bool lights = true;
    std::vector<NotificationAction> actions;
};

// The device's local notifications: one pending notification per id, a new one replacing the old.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    virtual void send(const LocalNotification& notification) = 0;
    virtual void cancel(std::uint8_t id) = 0;
};

// The extras the game was launched with (a tapped notification puts its action there), with their
// text form as the platform prints a bundle.
class LaunchExtras {
public:
    void setByte(const std::string& key, std::uint8_t value) { bytes_[key] = value; }
    std::optional<std::uint8_t> byteExtra(const std::string& key) const;
    std::string text() const;

private:
    std::map<std::string, std::uint8_t> bytes_;
};

} // namespace Platform
