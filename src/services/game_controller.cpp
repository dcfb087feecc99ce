/*
 * Starts the outside services once the privacy question is settled, then turns game moments into
 * analytics events and passes rewarded-video results back to whoever asked. Both start-up paths,
 * from onCreated and from onFirstFrame, meet in OnGDPRCompleted, which lets only its first call
 * through. Until that call has built m_analytics and m_adService, events are dropped and ad
 * requests are refused. From then on onFrame runs the retention check once, while its timed fetch
 * of the remote configuration runs whether or not the services have started. Retention marks and
 * opened reminders are remembered in the engine's preferences.
 */
#include "services/game_controller.h"

#include <chrono>

#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/outside_services.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"
#include "services/applovin_service.h"
#include "services/conversion_data.h"
#include "services/events.h"
#include "services/privacy_region.h"
#include "services/retention.h"

namespace Backend {
namespace {

using Verkado::SavedData::GameProgress;

// WaitForEUChecking adds up these steps instead of reading a clock, so the limit below bounds the
// sum of the requested waits.
constexpr float regionPollSeconds = 0.2f;
constexpr float regionWaitLimit = 7.0f;

// An empty s_unixSeconds means the system clock. The result is whole seconds; RetentionCheck
// passes it through ToPortableTime before storing or comparing it.
std::int64_t currentUnixSeconds() {
    if (GameController::s_unixSeconds) {
        return GameController::s_unixSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The privacy answer and the consent live in the progress store; a hub may run before the boot
// screen has loaded it.
void LoadProgressIfNeeded() {
    // A false s_StarsReceived() is taken as the sign that the store has not been loaded. This
    // makes the function cheap to call twice, as happens when onFirstFrame and then
    // OnGDPRCompleted both need the store.
    if (!GameProgress::s_StarsReceived()) {
        GameProgress::Load(Verkado::SceneLoader::SavedLevelCount(), false);
    }
}

// The slot is taken by reference and filled in, so a service assigned in the scene is kept and one
// added here is found again on the next call. The returned pointer does not carry ownership; the
// component belongs to the host object.
template <class T> T* FoundOrAdded(Platform::Ref<T>& slot, Platform::SceneObject& host) {
    if (!slot) {
        slot = host.addComponent<T>();
    }
    return slot.get();
}

} // namespace

void GameController::onCreated() {
    Platform::Log::info("GAMECONTROLLER AWAKE");
    GameController* registered = s_instance.get();
    // An empty registration or this very hub passes. The early return keeps a copy from replacing
    // s_instance or starting a second set of services.
    if (registered != nullptr && registered != this) {
        // A copy from a reloaded boot scene: the first hub stays.
        Platform::Engine::current().world().destroy(object());
        return;
    }
    // Registration has to come before OnGDPRCompleted below: starting the local notifications can
    // call GameController::GetInstance(), which must find this hub.
    s_instance.set(this);
    object().markSurviveSceneLoads();
    Platform::Engine::current().time().setQualityLevel(4);
    // A reference set in the scene wins, then a component already on this object, and only then is
    // one added. It is settled this early because GameParameters::onEnabled takes m_remoteConfig
    // from the hub to subscribe to its updates.
    if (!m_remoteConfig) {
        FirebaseRemoteConfig* own = object().getComponent<FirebaseRemoteConfig>();
        m_remoteConfig = own != nullptr ? own : object().addComponent<FirebaseRemoteConfig>();
    }
    if (!m_bAskForPrivacy) {
        // A level started on its own: reports may come before this hub's first frame.
        OnGDPRCompleted();
    }
}

void GameController::onFirstFrame() {
    // The fetch stands before the return below, so a hub that started its services in onCreated
    // also asks for the published values.
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        remote->Fetch();
    }
    // True when onCreated has already gone through OnGDPRCompleted; the privacy question is then
    // not asked at all.
    if (m_bServicesStarting) {
        return;
    }
    LoadProgressIfNeeded();
    // s_isGDPRShown means something only after the load above. It says that the question was
    // answered, not how: the answer itself is s_isGDPRAccepted, read when advertising starts.
    if (GameProgress::s_isGDPRShown) {
        OnGDPRCompleted();
    } else {
        startRoutine(WaitForEUChecking());
    }
}

Platform::Routine GameController::WaitForEUChecking() {
    const Platform::RegionSource& source = Platform::OutsideServices::current().region();
    float waited = 0.0f; // in single precision: the wait ends after 36 polls
    // The region is tested before each wait, so one that is already known costs no delay.
    while (!source.region() && waited < regionWaitLimit) {
        waited += regionPollSeconds;
        co_await Platform::WaitForSeconds(regionPollSeconds);
    }
    // Read again after the loop, since the region may have arrived during the last wait.
    const std::optional<std::string> region = source.region();
    if (region) {
        Platform::Log::info("REGION: " + RegionName(*region) + " (" + *region + ")");
    } else {
        Platform::Log::info("REGION UNKNOWN!");
    }
    // Only a region that is known and not regulated skips the window. An unknown one is treated
    // like a regulated one.
    if (region && !IsPrivacyRegulatedRegion(*region)) {
        OnGDPRCompleted();
        co_return;
    }
    // The window may be answered long after this routine has ended. The continuation therefore
    // holds a Ref and looks the hub up again, and does nothing if the hub is gone by then.
    Platform::Ref<GameController> self(this);
    // An empty s_showPrivacyWindow counts as not shown, because the && stops before the call.
    const bool shown = s_showPrivacyWindow && s_showPrivacyWindow([self] {
                           if (GameController* hub = self.get()) {
                               hub->OnGDPRCompleted();
                           }
                       });
    if (!shown) {
        // Without the window the game would never start: go on, without consent.
        Platform::Log::error(
            "GameController: the privacy window cannot be shown; the services start without consent");
        OnGDPRCompleted();
    }
}

// Can be reached from onCreated, onFirstFrame, the region check and the privacy window. The flag
// is set before any work, so a second or nested call returns at once and no service is built or
// subscribed twice.
void GameController::OnGDPRCompleted() {
    if (m_bServicesStarting) {
        return;
    }
    m_bServicesStarting = true;
    // Must precede the advertising start below, which reads s_isGDPRAccepted from the store.
    LoadProgressIfNeeded();
    Platform::OutsideServices& outside = Platform::OutsideServices::current();

    // The fan-out receives plain pointers to components that live on this object, created here if
    // their slots are empty. It is built first because later steps can already report events.
    m_analytics = std::make_unique<MainAnalyticsService>(std::vector<IAnalyticsService*>{
        FoundOrAdded(m_facebookService, object()), FoundOrAdded(m_firebaseAnalyticsService, object())});

    const Platform::ServicesSettings& settings = outside.settings();
    std::vector<std::unique_ptr<IAdsService>> ads;
    ads.push_back(std::make_unique<ApplovinService>(
        outside.rewardedVideo(), ApplovinService::Keys{settings.sdkKey, settings.rewardedUnitId,
                                                       settings.interstitialUnitId, settings.bannerUnitId}));
    m_adService = std::make_unique<MainAdsService>(std::move(ads));
    // The parameter list is empty because the keys went to the ApplovinService constructor; the
    // consent is the only setting passed on here.
    m_adService->Initialize({}, GameProgress::s_isGDPRAccepted);
    // Failed and skipped videos give the requester the same answer, false; only a finished one
    // gives true. The handlers capture this, so m_adService must not outlive the hub.
    m_adService->OnRewardedFailed.subscribe([this] { DeliverReward(false); });
    m_adService->OnRewardedSkipped.subscribe([this] { DeliverReward(false); });
    m_adService->OnRewardedFinish.subscribe([this] { DeliverReward(true); });

    // Comes after the analytics: if the game was launched from a reminder, this call leads to
    // SetNotificationClicked, and its event would be dropped while m_analytics is still null.
    FoundOrAdded(m_localNotificationService, object())->Initialize();

    // A failed subscription is logged and start-up goes on, so the game does not depend on
    // messaging.
    if (Platform::Status subscribed = outside.cloudMessaging().subscribe(OnTokenReceived, OnMessageReceived);
        !subscribed.ok()) {
        Platform::Log::warning("FIREBASE MESSAGING ERROR " + subscribed.error().message);
    }

    // Set before the signal, so that a listener asking IsInitialized() from its handler gets true.
    m_bIsInitialized = true;
    Platform::Log::info("SERVICES INITIALIZED");
    Initialized.emit();
}

void GameController::OnTokenReceived(const std::string& /*token*/) {
    // The token identifies the install: it never reaches the log.
    Platform::Log::info("Received Registration Token: ");
}

void GameController::OnMessageReceived(const Platform::CloudMessaging::Message& message) {
    Platform::Log::info("Received a new message from: " + message.sender);
}

void GameController::onFrame() {
    FetchRemoteConfigWhenDue();
    // Waits for the services because RetentionCheck reports events, and runs once per hub. While
    // the privacy window is open this stays pending, frame after frame.
    if (m_bIsInitialized && !m_bFirstUpdate) {
        m_bFirstUpdate = true;
        RetentionCheck();
    }
}

void GameController::FetchRemoteConfigWhenDue() {
    const double now = Platform::Engine::current().time().realtimeSinceStartup();
    // The initial timestamp of -600 makes the first check pass as soon as the clock is above 0: at
    // 0.5 s the difference is 600.5. After that fetch at 0.5 s, the next one comes in the first
    // frame later than 600.5 s.
    if (now - m_fetchTimestamp <= FETCH_DELAY) {
        return;
    }
    // Stamped before the fetch and even when there is no remote configuration, so each attempt,
    // whatever its outcome, starts a full new delay. The fetches in onFirstFrame and
    // OnLevelCompleted leave this timer alone.
    m_fetchTimestamp = now;
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        remote->Fetch();
        Platform::Log::info("FETCH REMOTE CONFIG!!");
    }
}

void GameController::onDestroyed() {
    // The fan-out goes with the hub, and with it every subscription to its notifications.
    m_adService.reset();
    // From here on ReportEvent finds no fan-out and does nothing, so a late call on the hub does
    // not reach the service pointers.
    m_analytics.reset();
}

// Events are not queued: one reported before the services start, or after the hub is destroyed, is
// lost without a log entry.
void GameController::ReportEvent(const std::string& name) {
    if (m_analytics) {
        m_analytics->ReportEvent(name);
    }
}

// Three cases follow from the stored "firstOpen": a readable time reports the marks now due, an
// empty one makes this the first launch, and an unreadable one is logged and left as it is, with
// no mark reported.
void GameController::RetentionCheck() {
    Platform::Preferences& preferences = Platform::Engine::current().preferences();
    const std::int64_t now = ToPortableTime(currentUnixSeconds());
    const std::string stored = preferences.getString("firstOpen");
    std::int64_t firstOpen = 0;
    bool readable = false;
    if (!stored.empty()) {
        try {
            std::size_t used = 0;
            // stoll stops at the first character that is not part of the number, so the count of
            // used characters must match the length: "12x" uses 2 of 3 and is refused. Text
            // without a number, or one too large, throws and ends in the handler below.
            firstOpen = std::stoll(stored, &used);
            readable = used == stored.size();
        } catch (const std::exception&) {
            readable = false;
        }
        if (!readable) {
            Platform::Log::error("GameController: the preference \"firstOpen\" is not a time; the retention "
                                 "marks wait until it is");
        }
    }
    if (readable) {
        const double days = DaysSince(firstOpen, now);
        Platform::Log::info("Logged since " + std::to_string(days));
        for (std::string_view mark : RetentionMarksOn(days)) {
            const std::string name(mark);
            // The mark's own name serves as the preference key. Once it is set, later launches on
            // which the same mark is due do not report it again.
            if (!preferences.hasKey(name)) {
                Platform::Log::info("Logged event " + name);
                ReportEvent(name);
                preferences.setInt(name, 1);
            }
        }
    } else if (stored.empty()) {
        Platform::Log::info(std::to_string(now));
        // Stored as decimal text, which is the form the stoll above reads back on the next launch.
        // The first entry of c_logStruct is reported at once and marked the same way as in the
        // loop.
        preferences.setString("firstOpen", std::to_string(now));
        const std::string first(Constants::Events::c_logStruct.front().m_strName);
        ReportEvent(first);
        preferences.setInt(first, 1);
    }
    // One save covers both branches. If it fails, the marks set in this run may be missing at the
    // next launch and be reported again.
    if (Platform::Status status = preferences.save(); !status.ok()) {
        Platform::Log::error("GameController: " + status.error().message);
    }
}

void GameController::OnLevelStarted(int nLevel, bool bIsTutorial, bool /*bShowBanner*/) {
    // Kept because OnLevelCompleted gets no arguments; it builds its event names from these two
    // fields, so this call has to come first for each level.
    m_nLevelNo = nLevel;
    m_bIsTutorial = bIsTutorial;
    ReportEvent(std::string(Constants::Events::LEVEL_STARTED) + std::to_string(nLevel));
}

void GameController::OnLevelCompleted() {
    ReportEvent(std::string(Constants::Events::LEVEL_COMPLETED) + std::to_string(m_nLevelNo));
    if (m_bIsTutorial) {
        ReportEvent(std::string(Constants::Events::TUTORIAL_COMPLETED));
    }
    // An extra fetch at the end of a level, on top of the timed one, so that changed values can
    // arrive between levels.
    if (FirebaseRemoteConfig* remote = m_remoteConfig.get()) {
        remote->Fetch();
    }
}

bool GameController::ShowRewardAd(const Platform::Component& requester, RewardCallback onEnd) {
    // The request is stored only after the video was accepted. A refusal therefore leaves an
    // earlier request that still waits for its answer untouched, while an accepted one replaces
    // it.
    if (!m_adService || !m_adService->ShowRewardedVideo()) {
        return false;
    }
    m_onRewardFinsihedPlaying = RewardRequest{Platform::ObjectRef(&requester.object()), std::move(onEnd)};
    return true;
}

void GameController::DeliverReward(bool watchedToEnd) {
    // Taken first: each answer reaches its requester once, and a requester that asks again from inside
    // its callback is stored anew.
    std::optional<RewardRequest> request = std::move(m_onRewardFinsihedPlaying);
    // Moving from an optional leaves it engaged with a moved-from value, so it must be emptied
    // explicitly; otherwise the next answer would find a request here.
    m_onRewardFinsihedPlaying.reset();
    // An answer with nobody waiting for it is ignored.
    if (!request) {
        return;
    }
    const Platform::SceneObject* requester = request->requester.get();
    // An object already marked for destruction counts as gone, although its reference still
    // resolves. The last test covers a request made with an empty callback, which would throw when
    // called.
    if (requester == nullptr || requester->isPendingDestroy() || !request->onEnd) {
        return; // the window or scene that asked is gone
    }
    request->onEnd(watchedToEnd);
}

// False as well before the services have started, when there is no m_adService to ask.
bool GameController::AreRewardAdsAvailable() const {
    return m_adService && m_adService->isRewardedVideoReady();
}

void GameController::OnChestOpened(int id) {
    ReportEvent(std::string(Constants::Events::GARAGE_OPENED) + std::to_string(id));
}

void GameController::OnClaim3Received() {
    ReportEvent(std::string(Constants::Events::CLAIMx3));
}

void GameController::OnRevive() {
    ReportEvent(std::string(Constants::Events::ON_REVIVE));
}

void GameController::SetNotificationClicked(const NotificationElement& notification) {
    ReportEvent(std::string(Constants::Events::NOTIFICATION_CLICKED));
    // Overwritten by each opened reminder, so a later one without a reward clears a reward that
    // was not yet collected through IsRewardNotification.
    m_bRewardNotification = notification.m_bHasReward;
    Platform::Preferences& preferences = Platform::Engine::current().preferences();
    // The key is the prefix plus the reminder's m_nID, such as "not_4" for 4.
    // GetNotificationClicked builds the same key, and the scheduling of reminders relies on it to
    // leave out opened ones.
    preferences.setInt(c_notification + std::to_string(notification.m_nID), 1);
    if (Platform::Status status = preferences.save(); !status.ok()) {
        Platform::Log::error("GameController: " + status.error().message);
    }
}

bool GameController::GetNotificationClicked(int nID) const {
    return Platform::Engine::current().preferences().getInt(c_notification + std::to_string(nID)) == 1;
}

// Reading clears the flag, so the caller must act on a true result; asking again gives false until
// another rewarding reminder is opened.
bool GameController::IsRewardNotification() {
    const bool reward = m_bRewardNotification;
    m_bRewardNotification = false;
    return reward;
}

std::string GameController::GetLocalizedText(const std::string& key) const {
    return LocalizationManager::GetMessage(key);
}

void GameController::OnReceivedConversionData(const std::string& conversionData) {
    const std::optional<std::vector<std::string>> values = ConversionValues(conversionData);
    // No result means malformed data, and nothing of it is logged. An empty list is a valid result
    // and simply logs no values.
    if (!values) {
        Platform::Log::warning("GameController: the attribution data is malformed and is ignored");
        return;
    }
    for (const std::string& value : *values) {
        Platform::Log::info("LOGGING " + value);
    }
}

} // namespace Backend
