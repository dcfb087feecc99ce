#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/data_asset.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Backend {

// One configured reminder. The texts are localisation keys.
struct NotificationElement {
    std::uint8_t m_nID = 0;    // also the suffix of its "not_" preference
    float m_fDays = 0.0f;      // delay after the game goes to the background
    bool m_bIsSilent = false;  // authored; scheduling does not read it
    bool m_bHasReward = false; // opening it grants the notification reward car
    std::string m_notificationDescrTxt;
    std::string m_notificationTitleTxt;

    // The copy that goes to the pending list: id, delay and texts; its flags are false. (An ordinary
    // copy keeps everything, or the configured list would lose its rewards whenever it is copied.)
    NotificationElement PendingCopy() const {
        NotificationElement copy;
        copy.m_nID = m_nID;
        copy.m_fDays = m_fDays;
        copy.m_notificationDescrTxt = m_notificationDescrTxt;
        copy.m_notificationTitleTxt = m_notificationTitleTxt;
        return copy;
    }

    static void describeFields(Platform::FieldList<NotificationElement>& fields);
};

// The reminders of the game, in schedule order: a launch from a notification names its position here.
class NotificationConfig : public Platform::DataAsset {
public:
    bool m_bNotificationsEnabled = true;
    std::vector<NotificationElement> m_notificationDays;
    bool m_bDynamicSchedule = false; // move reminders into [m_bHourMin, m_bHourMax) of their day
    bool m_bSound = true;            // authored; scheduling does not read it
    int m_bHourMin = 0;
    int m_bHourMax = 24;

    static void describeFields(Platform::FieldList<NotificationConfig>& fields);
};

} // namespace Backend
