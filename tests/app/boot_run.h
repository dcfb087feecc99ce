#pragma once

#include "app/common/sim_options.h"

namespace AppTesting {

// A simulator run of the shipped game's boot scene for the given game time.
inline App::SimOptions bootRun(double seconds) {
    App::SimOptions options;
    options.scene = "Boot";
    options.contentFolder = VERKADO_CONTENT_DIR;
    options.seconds = seconds;
    return options;
}

} // namespace AppTesting
