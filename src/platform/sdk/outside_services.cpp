/*
 * Builds and hands out one set of outside services per running engine. current() compares the
 * engine's serial with the one the set was made for and rebuilds on a mismatch. Video calls meant
 * for the desktop provider go through a second, non-owning pointer, which is null once another
 * provider takes over.
 */
#include "platform/sdk/outside_services.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/analytics_file.h"
#include "platform/sdk/notification_file.h"

namespace Platform {
namespace {

struct CurrentServices {
    std::uint64_t engineSerial = 0;
    std::unique_ptr<OutsideServices> services;
};

// Never destroyed: an engine kept in a static (a fuzz target's, a tool's) ends after every function-local
// static made later, and its world's services still reach these stand-ins while it is taken down.
CurrentServices& currentServices() {
    static CurrentServices& current = *new CurrentServices;
    return current;
}

} // namespace

// The screen and the region take their values from settings_, which therefore has to stay declared
// before them.
OutsideServices::OutsideServices(const DataFolder& folder)
    : settings_(ServicesSettings::load(folder)), headlessScreen_(settings_.adSkipRate),
      analytics_(std::make_unique<AnalyticsFile>(folder)),
      notifications_(std::make_unique<NotificationFile>(folder)),
      region_(std::make_unique<DeviceRegion>(settings_.region)) {
    auto desktop = std::make_unique<DesktopRewardedVideo>(settings_, headlessScreen_);
    // The typed pointer is taken before ownership moves to the base-class pointer, which cannot
    // reach useScreen() or queueOutcome().
    desktopVideo_ = desktop.get();
    rewardedVideo_ = std::move(desktop);
}

OutsideServices& OutsideServices::current() {
    CurrentServices& current = currentServices();
    Engine& engine = Engine::current();
    // A changed serial discards the old set, including replacements made on it, so a reference
    // from current() should not be kept across engines.
    if (!current.services || current.engineSerial != engine.serial()) {
        current.services.reset(new OutsideServices(engine.dataFolder()));
        current.engineSerial = engine.serial();
    }
    return *current.services;
}

void OutsideServices::useVideoScreen(VideoScreen* screen) {
    if (desktopVideo_ != nullptr) {
        desktopVideo_->useScreen(screen != nullptr ? *screen : headlessScreen_);
    }
}

bool OutsideServices::queueVideoOutcome(VideoOutcome outcome) {
    if (desktopVideo_ == nullptr) {
        return false;
    }
    desktopVideo_->queueOutcome(outcome);
    return true;
}

void OutsideServices::openUrl(const std::string& url) const {
    if (urlOpener_) {
        urlOpener_(url);
    } else {
        Log::info("OPEN URL " + url);
    }
}

void OutsideServices::replaceRewardedVideo(std::unique_ptr<RewardedVideoProvider> provider) {
    // Cleared first, because the assignment below destroys the desktop provider it points to.
    desktopVideo_ = nullptr;
    rewardedVideo_ = std::move(provider);
}

} // namespace Platform
