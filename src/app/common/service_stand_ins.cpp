/*
 * Connects script events and launch options to the outside services and the service hub. Script
 * events queue the outcome of a rewarded video, and a launch action is stored as an extra for the
 * game to find. A video request is made by a component that polls the hub each frame until its
 * request is taken, then stays until the result arrives.
 */
#include "app/common/service_stand_ins.h"

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/outside_services.h"
#include "services/game_controller.h"
#include "services/local_notifications_service.h"

namespace App {
namespace {

// Both the set of event names and the handlers are built from this table, so a new row reaches
// both.
constexpr std::pair<const char*, Platform::VideoOutcome> outcomes[] = {
    {"ad finish", Platform::VideoOutcome::Finished},
    {"ad skip", Platform::VideoOutcome::Skipped},
    {"ad fail", Platform::VideoOutcome::DisplayFailed},
};

// Waits for the hub's first ready video, asks for it, and stays to hear how it ended.
class AdvertisementRequest : public Platform::Component {
public:
    void onFrame() override {
        Backend::GameController* hub = Backend::GameController::GetInstance();
        // The null test must come first, since the later ones call through `hub`. Once `asked_` is
        // set, the component does nothing more per frame.
        if (asked_ || hub == nullptr || !hub->IsInitialized() || !hub->AreRewardAdsAvailable()) {
            return;
        }
        // A false return leaves `asked_` false, so the request is made again next frame. The
        // callback captures `this`, so the component has to stay alive until the video ends; the
        // object is therefore destroyed in the callback and not here.
        asked_ = hub->ShowRewardAd(*this, [this](bool watchedToEnd) {
            Platform::Log::info(watchedToEnd ? "Advertisement watched to the end"
                                             : "Advertisement not watched to the end");
            Platform::Engine::current().world().destroy(object());
        });
    }

private:
    bool asked_ = false;
};

} // namespace

const std::set<std::string>& advertisementEvents() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::set<std::string> events = [] {
        std::set<std::string> names;
        for (const auto& [name, outcome] : outcomes) {
            names.insert(name);
        }
        return names;
    }();
    return events;
}

void handleAdvertisementEvents(ScriptedInput& script) {
    for (const auto& [name, outcome] : outcomes) {
        // The handler owns a copy of the name and outcome, as it runs after this loop has ended.
        script.on(name, [name = std::string(name), outcome = outcome] {
            if (!Platform::OutsideServices::current().queueVideoOutcome(outcome)) {
                Platform::Log::warning(name + ": the rewarded videos are not the desktop stand-in's");
            }
        });
    }
}

void launchFromNotification(std::optional<int> action) {
    if (!action) {
        return;
    }
    Platform::LaunchExtras extras;
    // The extra is a single byte, so the position must lie between 0 and 255; 256 would be stored
    // as 0.
    extras.setByte(Backend::LocalNotificationsService::c_strAction, static_cast<std::uint8_t>(*action));
    Platform::OutsideServices::current().setLaunchExtras(std::move(extras));
}

void requestAdvertisementWhenReady() {
    Platform::SceneObject& host = Platform::Engine::current().world().createObject("AdvertisementRequest");
    // Without this mark, a scene load before a video is ready would take the waiting request with
    // it.
    host.markSurviveSceneLoads();
    host.addComponent<AdvertisementRequest>();
}

} // namespace App
