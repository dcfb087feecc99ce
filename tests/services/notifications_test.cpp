/*
 * Covers local reminders from the calculation of their delay to the launch they cause. The
 * schedule function is tested alone with fixed times; the other tests build a hub with three
 * reminders, report the game leaving or returning, and read the file the desktop platform writes.
 * Reminders have both an id and a position in the list: launch extras carry the position, while
 * the preferences record the id.
 */
#include <cmath>

#include "platform/sdk/notification_file.h"
#include "services/notification_schedule.h"
#include "services_fixture.h"

namespace {

using namespace ServicesTesting;

// Only the hour and the minute matter to the cases; the day is an arbitrary fixed one.
std::tm at(int hour, int minute) {
    std::tm time{};
    time.tm_year = 126;
    time.tm_mday = 1;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

// What counts is the hour at which a reminder falls due, not the hour of leaving. Leaving at 23:30
// with one day's delay is 2.5 hours past the 21:00 limit, so the delay shrinks by that much; 7:15
// is 2 hours 45 minutes before 10:00, so it grows. Leaving at 2:00 with half a day is due at 14:00
// and stays as it is.
TEST(NotificationScheduleTest, ADynamicScheduleMovesRemindersIntoTheAllowedHours) {
    const struct {
        double days;
        std::tm leaving;
        bool dynamic;
        double expected;
    } cases[] = {
        {1.0, at(23, 30), true, 1.0 - 2.0 / 24.0 - 30.0 / 1440.0}, // to 21:00 the next day
        {1.0, at(7, 15), true, 1.0 + 3.0 / 24.0 - 15.0 / 1440.0},  // to 10:00 the next day
        {1.0, at(12, 40), true, 1.0},                              // inside the window
        {0.5, at(2, 0), true, 0.5},                                // due at 14:00
        {1.0, at(23, 30), false, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Backend::ScheduledDelayDays(c.days, c.leaving, c.dynamic, 10, 21), c.expected, 1e-9)
            << c.leaving.tm_hour << ":" << c.leaving.tm_min << " + " << c.days;
    }
}

class NotificationsTest : public ServicesFixture {
protected:
    // A hub with reminders after 1, 3 and 7 days; the one at position 2 has id 5 and a reward.
    GameController* hubWithReminders(bool enabled = true, bool launchedFromPosition2 = false) {
        auto config = std::make_shared<Backend::NotificationConfig>();
        config->m_bNotificationsEnabled = enabled;
        // Ids and positions differ on purpose: id 5 sits at position 2, counted from 0, so a
        // mix-up of the two shows in the tests.
        for (auto [id, days] : {std::pair{1, 1.0f}, std::pair{2, 3.0f}, std::pair{5, 7.0f}}) {
            Backend::NotificationElement element;
            element.m_nID = static_cast<std::uint8_t>(id);
            element.m_fDays = days;
            element.m_bHasReward = id == 5;
            element.m_notificationTitleTxt = "NOTIF_TITLE_" + std::to_string(id);
            element.m_notificationDescrTxt = "NOTIF_DESCR_" + std::to_string(id);
            config->m_notificationDays.push_back(element);
        }
        if (launchedFromPosition2) {
            Platform::LaunchExtras extras;
            // The extra holds the position in the list as a byte, not the reminder's id.
            extras.setByte("action", 2);
            Platform::OutsideServices::current().setLaunchExtras(extras);
        }
        Platform::SceneObject& host = t.world().createObject("GameController");
        // Inactive while it is put together, so the components wake only at setActive(true), when
        // the configuration and the hub's link to the service are already set.
        host.setActive(false);
        GameController* hub = host.addComponent<GameController>();
        auto* notifications = host.addComponent<Backend::LocalNotificationsService>();
        notifications->m_notificationConfig = Platform::AssetRef<Backend::NotificationConfig>(config, "test");
        hub->m_localNotificationService = notifications;
        host.setActive(true);
        return hub;
    }

    nlohmann::json pending() const {
        // Without a file the result is a null value, whose size is 0 and which counts as empty, so
        // tests can query it either way.
        auto text = t.engine().dataFolder().read(Platform::NotificationFile::fileName);
        return text ? nlohmann::json::parse(text.value())["notifications"] : nlohmann::json();
    }
};

TEST_F(NotificationsTest, RemindersExistOnlyWhileTheGameIsInTheBackground) {
    // A fixed noon keeps the expected delays independent of the time at which the test runs.
    Backend::LocalNotificationsService::s_localTime = [] { return at(12, 0); };
    GameController* hub = hubWithReminders();
    t.engine().preferences().setInt("not_1", 1); // opened in an earlier run
    // Reporting true means that the game goes to the background, which writes the reminders; false
    // is its return, which empties the list again.
    Platform::ApplicationFocus::report(true);
    const nlohmann::json sent = pending();
    ASSERT_EQ(sent.size(), 2u);
    // The remaining ones move up into the earliest delays; nothing for 7 days.
    EXPECT_EQ(sent[0]["id"], 2);
    EXPECT_DOUBLE_EQ(sent[0]["delay_days"].get<double>(), 1.0);
    EXPECT_EQ(sent[1]["id"], 5);
    EXPECT_DOUBLE_EQ(sent[1]["delay_days"].get<double>(), 3.0);
    EXPECT_EQ(sent[0]["title"], hub->GetLocalizedText("NOTIF_TITLE_2"));
    EXPECT_EQ(sent[0]["message"], hub->GetLocalizedText("NOTIF_DESCR_2"));
    EXPECT_EQ(sent[0]["channel"], "default");
    EXPECT_EQ(sent[0]["actions"][0]["title"], "NOTIF_TITLE_2"); // the key, not localised
    Platform::ApplicationFocus::report(false);
    EXPECT_TRUE(pending().empty());
}

TEST_F(NotificationsTest, DisabledRemindersAreNeitherSentNorCancelled) {
    hubWithReminders(false);
    Platform::ApplicationFocus::report(true);
    Platform::ApplicationFocus::report(false);
    // Cancelling would write the file as well, so its absence rules out both.
    EXPECT_FALSE(t.engine().dataFolder().exists(Platform::NotificationFile::fileName));
    EXPECT_TRUE(log.contains("NOTIFICATIONS DISABLLED"));
}

TEST_F(NotificationsTest, ALaunchFromAReminderMarksItsIdAndGrantsItsRewardOnce) {
    GameController* hub = hubWithReminders(true, true);
    t.step();
    EXPECT_TRUE(log.contains("[VERKADO NOTIFICATION]Notification clicked 2"));
    EXPECT_TRUE(log.contains("Arguments = Bundle[{action=2}]"));
    // Position 2 from the launch has been translated into id 5; the check of id 2 below guards
    // against storing the position instead.
    EXPECT_EQ(t.engine().preferences().getInt("not_5"), 1);
    EXPECT_TRUE(hub->GetNotificationClicked(5));
    EXPECT_FALSE(hub->GetNotificationClicked(2));
    EXPECT_TRUE(hub->IsRewardNotification());
    // The first query used up the reward, so asking again grants nothing.
    EXPECT_FALSE(hub->IsRewardNotification());
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "firebase clicked_notification_"), events.end());
    // The opened reminder is not sent again.
    Platform::ApplicationFocus::report(true);
    // Of the three reminders the opened id 5 is left out.
    EXPECT_EQ(pending().size(), 2u);
}

TEST_F(NotificationsTest, OnlyTheActionKeyWithAPositionInTheListCountsAsALaunchFromAReminder) {
    // "reaction" merely ends in the right key and comes with a valid position; "action" is the
    // right key, but 9 lies beyond the three reminders. Neither may mark an id as opened.
    for (auto [key, position] : {std::pair{"reaction", 1}, std::pair{"action", 9}}) {
        t.restart();
        Platform::LaunchExtras extras;
        extras.setByte(key, static_cast<std::uint8_t>(position));
        Platform::OutsideServices::current().setLaunchExtras(extras);
        hubWithReminders();
        EXPECT_FALSE(t.engine().preferences().hasKey("not_1")) << key;
        EXPECT_FALSE(t.engine().preferences().hasKey("not_2")) << key;
        EXPECT_FALSE(t.engine().preferences().hasKey("not_5")) << key;
    }
}

} // namespace
