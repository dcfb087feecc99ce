#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/sdk/analytics_sink.h"
#include "platform/sdk/cloud_messaging.h"
#include "platform/sdk/desktop_rewarded_video.h"
#include "platform/sdk/immediate_video_screen.h"
#include "platform/sdk/notification_scheduler.h"
#include "platform/sdk/region_source.h"
#include "platform/sdk/services_settings.h"

namespace Platform {

// The outside services of the running engine: made at the first use after an engine starts, from the
// settings in its data folder, as the desktop stand-ins (videos end at once until a program puts its
// window's overlay in place of the headless screen). A phone port, a program or a test replaces any of
// them; every engine gets a fresh set, so nothing of a run reaches the next.
class OutsideServices {
public:
    static OutsideServices& current();

    const ServicesSettings& settings() const { return settings_; }
    RewardedVideoProvider& rewardedVideo() { return *rewardedVideo_; }
    AnalyticsSink& analytics() { return *analytics_; }
    NotificationScheduler& notifications() { return *notifications_; }
    CloudMessaging& cloudMessaging() { return *cloudMessaging_; }
    const RegionSource& region() const { return *region_; }
    // Hands a link to the system's browser; a program with a desktop sets how (without one, the link
    // goes to the log).
    void openUrl(const std::string& url) const;
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
    // None: the game was not launched with extras.
    const std::optional<LaunchExtras>& launchExtras() const { return launchExtras_; }

    // The next video of the desktop stand-in ends so (an input script's "ad finish|skip|fail"); false
    // when another provider is in place.
    bool queueVideoOutcome(VideoOutcome outcome);
    // The stand-in's videos play here from now on; null goes back to the headless screen. The caller
    // keeps the screen alive while it is in use.
    void useVideoScreen(VideoScreen* screen);

    void setLaunchExtras(LaunchExtras extras) { launchExtras_ = std::move(extras); }
    void replaceRewardedVideo(std::unique_ptr<RewardedVideoProvider> provider);
    void replaceAnalytics(std::unique_ptr<AnalyticsSink> sink) { analytics_ = std::move(sink); }
    void replaceNotifications(std::unique_ptr<NotificationScheduler> scheduler) {
        notifications_ = std::move(scheduler);
    }
    void replaceRegion(std::unique_ptr<RegionSource> region) { region_ = std::move(region); }
    void replaceCloudMessaging(std::unique_ptr<CloudMessaging> messaging) {
        cloudMessaging_ = std::move(messaging);
    }

private:
    explicit OutsideServices(const DataFolder& folder);

    ServicesSettings settings_;
    ImmediateVideoScreen headlessScreen_;
    DesktopRewardedVideo* desktopVideo_ = nullptr; // the stand-in while it is the provider
    std::unique_ptr<RewardedVideoProvider> rewardedVideo_;
    std::unique_ptr<AnalyticsSink> analytics_;
    std::unique_ptr<NotificationScheduler> notifications_;
    std::unique_ptr<RegionSource> region_;
    std::unique_ptr<CloudMessaging> cloudMessaging_ = std::make_unique<NoCloudMessaging>();
    std::optional<LaunchExtras> launchExtras_;
    std::function<void(const std::string&)> urlOpener_;
};

} // namespace Platform
