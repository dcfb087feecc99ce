/*
 * Gives the service types the names by which content sets them up. Each describeFields pairs a
 * string with a member pointer, and registerServiceComponents enters the types themselves in the
 * registry, as components or as data assets. The strings do not follow a renamed member or type,
 * so they have to be kept in step by hand. With the bodies gathered here, a header such as
 * notification_config.h needs only a forward declaration of FieldList.
 */
#include "services/register_components.h"

#include "platform/content/field_registry.h"
#include "services/firebase_remote_config.h"
#include "services/game_controller.h"
#include "services/game_parameters.h"
#include "services/local_notifications_service.h"
#include "services/notification_config.h"

namespace Backend {

void GameController::describeFields(Platform::FieldList<GameController>& fields) {
    fields.field("m_facebookService", &GameController::m_facebookService)
        .field("m_firebaseAnalyticsService", &GameController::m_firebaseAnalyticsService)
        .field("m_localNotificationService", &GameController::m_localNotificationService)
        .field("m_remoteConfig", &GameController::m_remoteConfig)
        .field("m_bAskForPrivacy", &GameController::m_bAskForPrivacy);
}

void LocalNotificationsService::describeFields(Platform::FieldList<LocalNotificationsService>& fields) {
    fields.field("m_notificationConfig", &LocalNotificationsService::m_notificationConfig);
}

// Describes one entry of NotificationConfig's m_notificationDays. It has no registration of its
// own below, because it is a plain struct held by value inside that asset. The id is an 8-bit
// number, so it can only hold 0 to 255.
void NotificationElement::describeFields(Platform::FieldList<NotificationElement>& fields) {
    fields.field("m_nID", &NotificationElement::m_nID)
        .field("m_fDays", &NotificationElement::m_fDays)
        .field("m_bIsSilent", &NotificationElement::m_bIsSilent)
        .field("m_bHasReward", &NotificationElement::m_bHasReward)
        .field("m_notificationDescrTxt", &NotificationElement::m_notificationDescrTxt)
        .field("m_notificationTitleTxt", &NotificationElement::m_notificationTitleTxt);
}

// The hour limits differ because the window is half open. A due hour runs from 0 to 23, so a
// maximum of 24 moves nothing back, while a minimum of 24 would push every reminder to the
// following midnight.
void NotificationConfig::describeFields(Platform::FieldList<NotificationConfig>& fields) {
    fields.field("m_bNotificationsEnabled", &NotificationConfig::m_bNotificationsEnabled)
        .field("m_notificationDays", &NotificationConfig::m_notificationDays)
        .field("m_bDynamicSchedule", &NotificationConfig::m_bDynamicSchedule)
        .field("m_bSound", &NotificationConfig::m_bSound)
        .field("m_bHourMin", &NotificationConfig::m_bHourMin, Platform::NumberRange{0, 23})
        .field("m_bHourMax", &NotificationConfig::m_bHourMax, Platform::NumberRange{0, 24});
}

// A new parameter needs a line here besides its member, or the field list does not know it.
void GameParameters::describeFields(Platform::FieldList<GameParameters>& fields) {
    fields.field("m_nCoins", &GameParameters::m_nCoins)
        .field("m_fShowReviveProc", &GameParameters::m_fShowReviveProc)
        .field("m_fReviveTime", &GameParameters::m_fReviveTime)
        .field("m_nNoOfGarages", &GameParameters::m_nNoOfGarages)
        .field("m_nNoOfKeys", &GameParameters::m_nNoOfKeys)
        .field("m_nFirstReward", &GameParameters::m_nFirstReward)
        .field("m_nRewardInterval", &GameParameters::m_nRewardInterval)
        .field("m_nRateStartsAtLevel", &GameParameters::m_nRateStartsAtLevel)
        .field("m_firstRateInterval", &GameParameters::m_firstRateInterval)
        .field("m_secondRateInterval", &GameParameters::m_secondRateInterval)
        .field("m_claim3Interval", &GameParameters::m_claim3Interval)
        .field("m_addLevelNameID", &GameParameters::m_addLevelNameID);
}

// NotificationConfig and GameParameters go in through addAsset, as data; the services and their
// hub are components.
void registerServiceComponents(Platform::ComponentRegistry& registry) {
    registry.addComponent<GameController>("GameController");
    registry.addComponent<FirebaseRemoteConfig>("FirebaseRemoteConfig");
    registry.addComponent<FacebookService>("FacebookService");
    registry.addComponent<FirebaseAnalyticsService>("FirebaseAnalyticsService");
    registry.addComponent<LocalNotificationsService>("LocalNotificationsService");
    registry.addAsset<NotificationConfig>("NotificationConfig");
    registry.addAsset<GameParameters>("GameParameters");
}

} // namespace Backend
