/*
 * Runs the hub's start from region check to ready signal, and the events and messages it handles
 * afterwards. The device locale or a setting decides the region, and the region decides whether
 * the services start at once or wait for the privacy window, whose continuation the fixture holds
 * until a test calls it. Locale, settings and replaced platform services have to be in place
 * before the hub is booted, since its first frame already acts on them. Later tests skip the boot
 * and let GetInstance make a hub that is ready immediately.
 */
#include <optional>

#include "platform/sdk/fixed_locale.h"
#include "services/main_analytics_service.h"
#include "services_fixture.h"

namespace {

using namespace ServicesTesting;

class HubStartTest : public ServicesFixture {
protected:
    // The privacy window as the interface would open it: the continuation waits here.
    void catchPrivacyWindow() {
        // Returning true tells the hub that a window is open. The continuation is kept in
        // `answer`, so a test decides when, and how often, the player answers.
        GameController::s_showPrivacyWindow = [this](std::function<void()> onEnd) {
            ++windowsShown;
            answer = std::move(onEnd);
            return true;
        };
    }

    int windowsShown = 0;
    std::function<void()> answer;
};

TEST_F(HubStartTest, OutsideARegulatedRegionTheServicesStartInOrderAndTheHubSaysItIsReady) {
    Platform::ScopedDeviceLocale locale("en_US.UTF-8");
    catchPrivacyWindow();
    GameController* hub = bootHub();
    int readySignals = 0;
    // Subscribed before the first step, because the services start within that step and a later
    // subscriber would miss the signal.
    hub->Initialized.subscribe([&] { ++readySignals; });
    EXPECT_FALSE(hub->IsInitialized());
    t.step();
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_EQ(readySignals, 1);
    EXPECT_EQ(windowsShown, 0);
    // Region, then analytics (the Facebook component), advertising, notifications, ready.
    const int region = logPosition("REGION: United States (US)");
    const int analytics = logPosition("FacebookService AWAKE");
    const int ads = logPosition("QM: rewarded");
    const int notifications = logPosition("NO ARGUMENTS!!!");
    const int ready = logPosition("SERVICES INITIALIZED");
    // Testing only the first position against 0 covers all five, as the later ones must be
    // strictly larger.
    EXPECT_GE(region, 0);
    EXPECT_LT(region, analytics);
    EXPECT_LT(analytics, ads);
    EXPECT_LT(ads, notifications);
    EXPECT_LT(notifications, ready);
    EXPECT_TRUE(hub->AreRewardAdsAvailable());
}

TEST_F(HubStartTest, InARegulatedRegionNothingStartsUntilThePrivacyWindowIsAnswered) {
    Platform::ScopedDeviceLocale locale("de_DE.UTF-8");
    catchPrivacyWindow();
    GameController* hub = bootHub();
    // Ten frames and still one window: the hub asks once and then waits.
    t.steps(10);
    EXPECT_EQ(windowsShown, 1);
    EXPECT_TRUE(log.contains("REGION: Germany (DE)"));
    EXPECT_FALSE(hub->IsInitialized());
    EXPECT_FALSE(hub->AreRewardAdsAvailable());
    // The answer starts the services within the call; no further frame is needed before the hub is
    // ready.
    answer();
    EXPECT_TRUE(hub->IsInitialized());
    answer(); // a second answer starts nothing twice
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(HubStartTest, TheSettingsRegionOverridesTheLocalesAndIsComparedAsACode) {
    // The American locale alone would open no window, so the window below proves that the setting
    // won. Its lower-case "fr" is still recognised as France.
    writeSettings({{"region", "fr"}});
    Platform::ScopedDeviceLocale locale("en_US.UTF-8");
    catchPrivacyWindow();
    bootHub();
    t.step();
    EXPECT_EQ(windowsShown, 1);
    EXPECT_TRUE(log.contains("REGION: France (FR)"));
}

TEST_F(HubStartTest, AnUnknownRegionIsWaitedForAbout7SecondsThenTheWindowIsShown) {
    // The "C" locale names no region, which makes the hub poll for one.
    Platform::ScopedDeviceLocale locale("C");
    catchPrivacyWindow();
    GameController* hub = bootHub();
    t.steps(700, 0.01); // 7 s
    EXPECT_EQ(windowsShown, 0);
    // 36 polls of 0.2 s are 7.2 s; with up to one 0.01 s frame added to each they end by about
    // 7.56 s. The window is therefore still closed at 7 s and open by 8 s.
    t.steps(100, 0.01); // 36 polls of 0.2 s, each ending in the frame after its time
    EXPECT_EQ(windowsShown, 1);
    EXPECT_TRUE(log.contains("REGION UNKNOWN!"));
    EXPECT_FALSE(hub->IsInitialized());
}

TEST_F(HubStartTest, AnAnswerFromAnEarlierRunStartsTheServicesWithoutAskingAndPassesTheConsent) {
    Platform::ScopedDeviceLocale locale("de_DE.UTF-8");
    GameProgress::Load(4, false);
    // Only the showing is recorded, not an acceptance. That is enough to skip the window, but the
    // consent passed on to the video service must be false.
    GameProgress::SetIsGDPRShown();
    catchPrivacyWindow();
    GameController* hub = bootHub();
    t.step();
    EXPECT_EQ(windowsShown, 0);
    EXPECT_TRUE(hub->IsInitialized());
    // The consent can be read back only from the desktop implementation, hence the cast; the
    // assertion after it stops the test if another one is installed.
    auto* video =
        dynamic_cast<Platform::DesktopRewardedVideo*>(&Platform::OutsideServices::current().rewardedVideo());
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->userConsent()); // shown, never accepted
}

TEST_F(HubStartTest, WithoutAPrivacyWindowToShowTheGameStillStartsWithoutConsent) {
    Platform::ScopedDeviceLocale locale("de_DE.UTF-8");
    // No window handler was set, so no answer could ever come. The hub must go on without consent
    // instead of waiting.
    GameController* hub = bootHub();
    t.step();
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_TRUE(log.contains("the privacy window cannot be shown"));
}

TEST_F(HubStartTest, AHubMadeForALevelOnItsOwnAsksNothingAndIsReadyAtOnce) {
    Platform::ScopedDeviceLocale locale("de_DE.UTF-8");
    catchPrivacyWindow();
    // GetInstance makes this hub itself instead of booting one from a scene. It is ready before
    // any frame has run, even under a locale that would otherwise call for the window.
    GameController* hub = GameController::GetInstance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsInitialized());
    t.steps(5);
    EXPECT_EQ(windowsShown, 0);
}

TEST_F(HubStartTest, RetentionMarksGoOnceOnTheirDayAfterTheFirstOpen) {
    std::int64_t now = 1'800'000'000;
    // Starts the game again on the same data, so the marks of earlier runs are still known; the
    // step gives the new hub the frame in which it sends a mark.
    const auto restart = [&] {
        t.restart();
        GameController::GetInstance();
        t.step();
    };
    // `now` is captured by reference, so moving it forward changes the time for hubs made later
    // too.
    GameController::s_unixSeconds = [&] { return now; };
    GameController::GetInstance();
    t.step();
    t.step();
    EXPECT_TRUE(t.engine().preferences().hasKey("firstOpen"));
    EXPECT_EQ(t.engine().preferences().getInt("Retention_D0"), 1);
    now += 3600; // the same day
    restart();
    // An hour and two days after the first open. With the next day added it is 3 days and 1 hour,
    // which counts as day 3.
    now += 2 * 86400; // day 2 has no mark
    restart();
    now += 86400; // day 3
    restart();
    // A second start on day 3 must not send the mark again.
    restart();
    // The list spans all the runs above: one mark for day 0 and one for day 3, each sent to both
    // services.
    EXPECT_EQ(analyticsEvents(),
              (std::vector<std::string>{"facebook Retention_D0", "firebase Retention_D0",
                                        "facebook Retention_D3", "firebase Retention_D3"}));
}

TEST_F(HubStartTest, EveryEventCarriesTheVersionAndTheDate) {
    GameController* hub = GameController::GetInstance();
    hub->OnLevelStarted(12, false, false);
    hub->OnLevelCompleted();
    // The second argument marks a tutorial. Completing it therefore sends onboarding_completed
    // after level_completed_0, which the ordinary level 12 does not.
    hub->OnLevelStarted(0, true, false);
    hub->OnLevelCompleted();
    hub->OnRevive();
    hub->OnClaim3Received();
    hub->OnChestOpened(4);
    // Eight events, each heard by Facebook first and Firebase second. OnLevelCompleted takes no
    // number; it uses the one given to the preceding OnLevelStarted.
    EXPECT_EQ(analyticsEvents(),
              (std::vector<std::string>{
                  "facebook level_started_12", "firebase level_started_12", "facebook level_completed_12",
                  "firebase level_completed_12", "facebook level_started_0", "firebase level_started_0",
                  "facebook level_completed_0", "firebase level_completed_0", "facebook onboarding_completed",
                  "firebase onboarding_completed", "facebook revive", "firebase revive", "facebook claimX3",
                  "firebase claimX3", "facebook garage_4", "firebase garage_4"}));
    for (const nlohmann::json& line : analyticsLines()) {
        EXPECT_EQ(line["params"].size(), 2u) << line.dump();
        EXPECT_EQ(line["params"]["version"], Backend::ApplicationVersion);
        EXPECT_EQ(line["params"]["date"], Backend::MainAnalyticsService::ShortLocalDate());
        EXPECT_TRUE(line["game_seconds"].is_number());
    }
}

TEST_F(HubStartTest, EveryEndOfALevelFetchesTheRemoteConfiguration) {
    ASSERT_TRUE(t.engine().dataFolder().writeAtomic("remote_config.json", "{}").ok());
    GameController* hub = GameController::GetInstance();
    // These fetches must be over before the counter subscribes, or they would be counted as the
    // level's.
    t.step(); // the first run's and the first frame's fetches
    int fetches = 0;
    hub->m_remoteConfig->OnRemoteConfigUpdated.subscribe([&] { ++fetches; });
    hub->OnLevelStarted(3, false, false);
    hub->OnLevelCompleted();
    EXPECT_EQ(fetches, 1);
}

// A push platform that hands the hub's handlers back to the test, or refuses the subscription.
class HeldCloudMessaging final : public Platform::CloudMessaging {
public:
    explicit HeldCloudMessaging(bool refuses) : refuses_(refuses) {}
    Platform::Status subscribe(TokenHandler onToken, MessageHandler onMessage) override {
        if (refuses_) {
            return Platform::Error{"no push service"};
        }
        // The handlers are kept instead of called, so a test can deliver a token or a message
        // after the hub has started.
        token = std::move(onToken);
        message = std::move(onMessage);
        return Platform::Status::success();
    }
    TokenHandler token;
    MessageHandler message;

private:
    bool refuses_;
};

TEST_F(HubStartTest, CloudMessagesAreLoggedWithoutTheirToken) {
    Platform::ScopedDeviceLocale locale("en_US.UTF-8");
    auto owned = std::make_unique<HeldCloudMessaging>(false);
    // The reference is taken before ownership moves to the outside services, and the replacement
    // is made before the boot so that the hub subscribes to this object.
    HeldCloudMessaging& messaging = *owned;
    Platform::OutsideServices::current().replaceCloudMessaging(std::move(owned));
    GameController* hub = bootHub();
    t.step();
    ASSERT_TRUE(hub->IsInitialized());
    messaging.token("token-of-this-install");
    messaging.message({"news@verkado"});
    EXPECT_TRUE(log.contains("Received Registration Token: "));
    // The label is logged but the token itself must not be, so the log never holds the install's
    // identifier.
    EXPECT_FALSE(log.contains("token-of-this-install"));
    EXPECT_TRUE(log.contains("Received a new message from: news@verkado"));
}

TEST_F(HubStartTest, ARefusedCloudMessagingSubscriptionIsLoggedAndStopsNothing) {
    Platform::ScopedDeviceLocale locale("en_US.UTF-8");
    Platform::OutsideServices::current().replaceCloudMessaging(std::make_unique<HeldCloudMessaging>(true));
    GameController* hub = bootHub();
    t.step();
    EXPECT_TRUE(log.contains("FIREBASE MESSAGING ERROR no push service"));
    // The refusal is reported as a log line only; the start still runs to its end.
    EXPECT_TRUE(hub->IsInitialized());
}

} // namespace
