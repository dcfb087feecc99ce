#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/global_singleton.h"
#include "platform/core/refs.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "platform/sdk/cloud_messaging.h"
#include "services/facebook_service.h"
#include "services/firebase_analytics_service.h"
#include "services/firebase_remote_config.h"
#include "services/local_notifications_service.h"
#include "services/main_ads_service.h"
#include "services/main_analytics_service.h"

namespace Platform {
template <class T> class FieldList;
}

namespace Backend {

// The one long-lived object through which the game reaches the outside services. It lives in the boot
// scene and survives every scene load; a copy made by a reloaded boot scene destroys itself.
//
// Start-up: the boot scene's hub (m_bAskForPrivacy) first settles the privacy question: answered in an
// earlier run, or a region that is not regulated, goes straight on; a regulated region, or one still
// unknown after about 7.2 s, shows the privacy window and goes on when it is answered. Then the services
// start in this order: analytics, advertising (with the stored consent), the hub's rewarded-video
// handlers, local notifications; and the hub is initialised (IsInitialized, Initialized), which the
// boot screen waits for before it loads a level.
//
// A level scene played on its own (the simulator, a test) gets a hub made by GetInstance(), which asks
// nothing and starts its services at once with the stored consent. Services missing from the scene are
// made on the hub; a remote configuration too, so that every run reads the published values the same way.
class GameController : public Singleton<GameController> {
public:
    using RewardCallback = std::function<void(bool watchedToEnd)>;

    static constexpr const char* c_notification = "not_";
    // Real seconds between two timed fetches of the remote configuration.
    static constexpr double FETCH_DELAY = 600.0;

    Platform::Ref<FacebookService> m_facebookService;
    Platform::Ref<FirebaseAnalyticsService> m_firebaseAnalyticsService;
    Platform::Ref<LocalNotificationsService> m_localNotificationService;
    Platform::Ref<FirebaseRemoteConfig> m_remoteConfig;
    // When the last timed fetch started, in real seconds since the start; the first frame fetches.
    double m_fetchTimestamp = -FETCH_DELAY;
    bool m_bAskForPrivacy = false;
    int m_nLevelNo = 0;
    bool m_bIsTutorial = false;

    // How the interface opens the privacy window with the continuation to run once it is answered;
    // false when it could not be opened.
    static inline std::function<bool(std::function<void()> onEnd)> s_showPrivacyWindow;
    // The clock of the retention marks, in seconds since 1970; the system clock's unless a test sets one.
    static inline std::function<std::int64_t()> s_unixSeconds;

    bool IsInitialized() const { return m_bIsInitialized; }
    // Raised once, when every service has started.
    Platform::Signal<> Initialized;

    void OnGameStarted() {}
    // The level number counts over every play-through; bShowBanner concerns banner advertising,
    // which this game never shows.
    void OnLevelStarted(int nLevel, bool bIsTutorial, bool bShowBanner);
    // Every end of a level, won or crashed.
    void OnLevelCompleted();
    void OnLevelFailed() {}

    // Asks for a rewarded video for the requester (a window, a scene object). False when none is ready:
    // then onEnd is never called and the caller shows "AdsUnavailable". Otherwise onEnd hears once
    // whether the video was watched to the end, unless the requester is gone by then.
    bool ShowRewardAd(const Platform::Component& requester, RewardCallback onEnd);
    bool AreRewardAdsAvailable() const;
    void OnChestOpened(int id);
    void OnClaim3Received();
    void OnRevive();

    void SetNotificationClicked(const NotificationElement& notification);
    bool GetNotificationClicked(int nID) const;
    // True at most once per opened rewarding reminder.
    bool IsRewardNotification();
    std::string GetLocalizedText(const std::string& key) const;

    // The attribution platform's conversion data: the values of the logged keys go to the log.
    void OnReceivedConversionData(const std::string& conversionData);
    // The cloud-messaging platform's token and messages: logged only, touching no state, so that the
    // platform may deliver them on any thread and after the hub is gone.
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const Platform::CloudMessaging::Message& message);

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    static void describeFields(Platform::FieldList<GameController>& fields);

private:
    struct RewardRequest {
        Platform::ObjectRef requester;
        RewardCallback onEnd;
    };

    Platform::Routine WaitForEUChecking();
    void OnGDPRCompleted();
    void ReportEvent(const std::string& name);
    void RetentionCheck();
    void DeliverReward(bool watchedToEnd);
    void FetchRemoteConfigWhenDue();

    std::unique_ptr<MainAnalyticsService> m_analytics;
    std::unique_ptr<MainAdsService> m_adService;
    std::optional<RewardRequest> m_onRewardFinsihedPlaying;
    bool m_bRewardNotification = false;
    bool m_bServicesStarting = false;
    bool m_bIsInitialized = false;
    bool m_bFirstUpdate = false;
};

} // namespace Backend
