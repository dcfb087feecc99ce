// verkado-sim: the game without a window or a sound card. Runs a scene with a seed and a scripted
// input as fast as the machine allows and prints what happened as one JSON object.
#include <cstdio>

#include "app/common/guarded_main.h"
#include "app/common/headless_run.h"
#include "app/common/level_check.h"
#include "app/common/run_report.h"
#include "app/common/sim_options.h"
#include "app/common/stop_signals.h"
#include "platform/core/log.h"

namespace {

int simulate(int argc, char** argv) {
    App::SimOptions options;
    if (auto exitCode = App::parseSimOptions(argc, argv, options)) {
        return *exitCode;
    }
    Platform::Log::setConsoleLevel(options.logLevel);
    auto report = options.listBuildList ? App::describeBuildList(options.contentFolder)
                  : options.checkLevels ? App::checkLevels(options)
                                        : App::runHeadless(options);
    if (!report) {
        std::fprintf(stderr, "verkado-sim: %s\n", report.error().message.c_str());
        return 1;
    }
    std::printf("%s\n", App::formatReport(report.value()).c_str());
    // A check that found faults fails, so that scripts and CI can rely on the exit code.
    return options.checkLevels && report.value()["problems"] != 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    App::StopSignals signals;
    const int exitCode = App::runGuarded("verkado-sim", [&] { return simulate(argc, argv); });
    signals.endIfStopped(); // the scratch folder is gone by now
    return exitCode;
}
