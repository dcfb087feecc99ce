#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/content/data_asset.h"
#include "platform/core/component.h"
#include "services/notification_config.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Backend {

// Reminds the player while the game is in the background: every trip there schedules the configured
// reminders not opened before, every return cancels them all. Inactive until the hub's Initialize,
// which also reads how the game was launched.
class LocalNotificationsService : public Platform::Component {
public:
    static constexpr const char* c_strAction = "action";

    Platform::AssetRef<NotificationConfig> m_notificationConfig;

    static void describeFields(Platform::FieldList<LocalNotificationsService>& fields);

    void Initialize();
    // The player opened the reminder at this position of the configured list.
    void OnNotificationClicked(std::uint8_t id);
    bool IsActive() const { return m_bIsActive; }

    void onCreated() override;
    void onDestroyed() override;

    // The local time scheduling counts from; the clock's unless a test sets another.
    static inline std::function<std::tm()> s_localTime;

private:
    void OnApplicationPause(bool inBackground);
    void Schedule();
    void CancelAll();

    bool m_bIsActive = false;
    std::uint32_t m_focusSubscription = 0;
};

} // namespace Backend
