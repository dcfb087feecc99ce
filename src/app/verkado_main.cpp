// verkado: the game in a window. Plays a scene with the player's input (or an input script), and
// saves a screenshot or a recording of the session when asked; prints the run's report at the end.
#include <cstdio>

#include <SDL.h>

#include "app/common/guarded_main.h"
#include "app/common/run_report.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/desktop_session.h"
#include "platform/core/log.h"

namespace {

int play(int argc, char** argv) {
    App::DesktopOptions options;
    if (auto exitCode = App::parseDesktopOptions(argc, argv, options)) {
        return *exitCode;
    }
    Platform::Log::setConsoleLevel(options.logLevel);
    auto report = App::playDesktop(options);
    SDL_Quit();
    if (!report) {
        std::fprintf(stderr, "verkado: %s\n", report.error().message.c_str());
        return 1;
    }
    std::printf("%s\n", App::formatReport(report.value()).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return App::runGuarded("verkado", [&] { return play(argc, argv); });
}
