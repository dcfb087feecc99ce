/*
 * Schedules reminders when the game goes to the background and cancels them when it returns. Focus
 * changes are heard from onCreated on, but scheduling begins only after Initialize has set
 * m_bIsActive. Initialize also checks whether a reminder launched the game and, if so, tells the
 * hub, which stores it as opened. Schedule later asks the hub for the same record and leaves such
 * reminders out.
 */
#include "services/local_notifications_service.h"

#include <chrono>

#include "platform/core/log.h"
#include "platform/sdk/application_focus.h"
#include "platform/sdk/outside_services.h"
#include "services/game_controller.h"
#include "services/notification_schedule.h"

namespace Backend {
namespace {

// An empty s_localTime means the system clock. localtime_r writes into the local variable, so no
// shared static buffer is involved.
std::tm currentLocalTime() {
    if (LocalNotificationsService::s_localTime) {
        return LocalNotificationsService::s_localTime();
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

void LocalNotificationsService::onCreated() {
    m_focusSubscription = Platform::ApplicationFocus::changed().subscribe(
        [this](bool inBackground) { OnApplicationPause(inBackground); });
}

void LocalNotificationsService::onDestroyed() {
    // The handler captures this, and the focus signal lives outside this component; a subscription
    // left behind would call into a destroyed object.
    Platform::ApplicationFocus::changed().unsubscribe(m_focusSubscription);
}

void LocalNotificationsService::Initialize() {
    // Set before the early return below, so that a launch without extras still turns the reminders
    // on.
    m_bIsActive = true;
    // The launch extras are read here only, once per run. The key itself is looked up, with a byte
    // value: the bundle's text form mentioning "action" somewhere proves nothing.
    const auto& extras = Platform::OutsideServices::current().launchExtras();
    if (!extras) {
        Platform::Log::info("NO ARGUMENTS!!!");
        return;
    }
    if (const std::optional<std::uint8_t> action = extras->byteExtra(c_strAction)) {
        OnNotificationClicked(*action);
    }
    Platform::Log::info("Arguments = " + extras->text());
}

void LocalNotificationsService::OnNotificationClicked(std::uint8_t id) {
    Platform::Log::info("[VERKADO NOTIFICATION]Notification clicked " + std::to_string(id));
    const NotificationConfig* config = m_notificationConfig.get();
    // The byte is a position in m_notificationDays, not an m_nID. With three reminders 0 to 2 are
    // accepted, and 3 is logged and dropped.
    if (config == nullptr || id >= config->m_notificationDays.size()) {
        return;
    }
    if (GameController* hub = GameController::GetInstance()) {
        hub->SetNotificationClicked(config->m_notificationDays[id]);
    }
}

void LocalNotificationsService::OnApplicationPause(bool inBackground) {
    const NotificationConfig* config = m_notificationConfig.get();
    if (config == nullptr) {
        return;
    }
    if (!config->m_bNotificationsEnabled) {
        Platform::Log::info("NOTIFICATIONS DISABLLED");
        return;
    }
    // Before Initialize even a trip to the background ends in CancelAll, so nothing is scheduled
    // until the hub has started this service.
    if (inBackground && m_bIsActive) {
        Schedule();
    } else {
        CancelAll();
    }
}

// Relies on OnApplicationPause having checked that the configuration is present; it is
// dereferenced here without another test. The hub is needed both for the opened marks and for the
// translated texts.
void LocalNotificationsService::Schedule() {
    const NotificationConfig& config = *m_notificationConfig.get();
    GameController* hub = GameController::GetInstance();
    if (hub == nullptr) {
        return;
    }
    // Opened reminders are never sent again; the others move up into the earliest delays.
    std::vector<NotificationElement> pending;
    for (const NotificationElement& element : config.m_notificationDays) {
        if (!hub->GetNotificationClicked(element.m_nID)) {
            pending.push_back(element.PendingCopy());
            // The delay comes from the slot the reminder now takes, not from its own entry. With
            // delays of 1, 3 and 7 days and the first reminder opened, the second is sent after 1
            // day and the third after 3. The index stays within the list, since pending never
            // outgrows the entries already visited. Only the copy is changed, not the
            // configuration.
            pending.back().m_fDays = config.m_notificationDays[pending.size() - 1].m_fDays;
        }
    }
    // Read once, so that all reminders of this trip count from the same moment.
    const std::tm leaving = currentLocalTime();
    Platform::NotificationScheduler& scheduler = Platform::OutsideServices::current().notifications();
    for (const NotificationElement& element : pending) {
        Platform::LocalNotification notification;
        notification.id = element.m_nID;
        notification.delayDays = ScheduledDelayDays(element.m_fDays, leaving, config.m_bDynamicSchedule,
                                                    config.m_bHourMin, config.m_bHourMax);
        // The configuration holds text keys. They are translated now because the finished text is
        // handed to the scheduler, so the reminder shows the language in force when the player
        // left.
        notification.title = hub->GetLocalizedText(element.m_notificationTitleTxt);
        notification.message = hub->GetLocalizedText(element.m_notificationDescrTxt);
        notification.channel = "default";
        notification.actions.push_back({element.m_nID, element.m_notificationTitleTxt, false});
        scheduler.send(notification);
    }
}

// Goes through the whole configured list, opened reminders included, because no record is kept of
// which ones were sent. The caller must have checked that the configuration is present.
void LocalNotificationsService::CancelAll() {
    Platform::NotificationScheduler& scheduler = Platform::OutsideServices::current().notifications();
    for (const NotificationElement& element : m_notificationConfig.get()->m_notificationDays) {
        scheduler.cancel(element.m_nID);
    }
}

} // namespace Backend
