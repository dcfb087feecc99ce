#pragma once

#include <optional>
#include <set>
#include <string>

#include "app/common/input_script.h"

namespace App {

// The input-script events that decide how the next rewarded video ends: watched to the end, closed
// early, failing to display.
const std::set<std::string>& advertisementEvents();
void handleAdvertisementEvents(ScriptedInput& script);

// Starts the game as a tap on the reminder at that position of the configured list would
// (--launch-action); none: an ordinary start.
void launchFromNotification(std::optional<int> action);

// Asks the service hub for a rewarded video as soon as one is ready (--show-advertisement), so that the
// advertisement can be watched by hand; its end goes to the log: "Advertisement watched to the end" or
// "Advertisement not watched to the end".
void requestAdvertisementWhenReady();

} // namespace App
