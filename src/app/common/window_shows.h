#pragma once

#include <span>
#include <string>

#include "platform/core/result.h"

namespace App {

// The windows that `verkado --show NAME` opens over the loaded level, for a look or a screenshot. Each
// opens as the game opens it; one row a window.
struct WindowShow {
    const char* name;
    const char* what; // for --help
    // Opens the window in the loaded scene; false when the scene cannot show it.
    bool (*open)();
};

std::span<const WindowShow> windowShows();
// "goal, options, ..." for the option's help and its refusal.
std::string windowShowNames();
// Opens the named window in the loaded scene; an error names the window when it cannot be shown.
Platform::Status showWindow(const std::string& name);

} // namespace App
