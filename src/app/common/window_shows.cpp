#include "app/common/window_shows.h"

#include <algorithm>

#include "simulation/goal_screen.h"
#include "ui/window_factory.h"

namespace App {
namespace {

constexpr WindowShow shows[] = {
    // The level scene opens on its goal screen: nothing to open, only to check it is there.
    {"goal", "the level's goal screen", [] { return Verkado::GoalScreen::Instance() != nullptr; }},
    {"options", "the options window", [] { return WindowFactory::CreateAndShowOptionMenu() != nullptr; }},
    {"rating", "the rating prompt, never shown to a player who rated",
     [] { return WindowFactory::CreateAndShowRateMenu(nullptr) != nullptr; }},
    // The result windows as the level's end opens them for the first level, with nothing to do after.
    {"completed", "the level-completed window",
     [] {
         return WindowFactory::CreateAndShowLevelCompletedMenu(false, true, false, false, 1, 25, nullptr) !=
                nullptr;
     }},
    {"failed", "the level-failed window",
     [] { return WindowFactory::CreateAndShowLevelFailedMenu(1, nullptr) != nullptr; }},
    {"revive", "the revive offer",
     [] { return WindowFactory::CreateAndShowReviveWindowdMenu(1, 5.0f, nullptr, nullptr) != nullptr; }},
};

} // namespace

std::span<const WindowShow> windowShows() {
    return shows;
}

std::string windowShowNames() {
    std::string names;
    for (const WindowShow& show : shows) {
        names += (names.empty() ? "" : ", ") + std::string(show.name);
    }
    return names;
}

Platform::Status showWindow(const std::string& name) {
    const auto show = std::find_if(std::begin(shows), std::end(shows),
                                   [&](const WindowShow& row) { return row.name == name; });
    if (show == std::end(shows)) {
        return Platform::Error{"--show: unknown window '" + name + "' (one of: " + windowShowNames() + ")"};
    }
    if (!show->open()) {
        return Platform::Error{"--show " + name + ": the scene cannot show " + show->what +
                               "; anything missing is logged above"};
    }
    return Platform::Status::success();
}

} // namespace App
