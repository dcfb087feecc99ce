// verkado: the game in a window. Plays a scene with the player's input (or an input script), and
// saves a screenshot or a recording of the session when asked; prints the run's report at the end.
#include <cstdio>

#include <SDL.h>

#include "app/desktop/desktop_options.h"
#include "app/desktop/desktop_session.h"

int main(int argc, char** argv) {
    App::DesktopOptions options;
    if (auto exitCode = App::parseDesktopOptions(argc, argv, options)) {
        return *exitCode;
    }
    auto report = App::playDesktop(options);
    SDL_Quit();
    if (!report) {
        std::fprintf(stderr, "verkado: %s\n", report.error().message.c_str());
        return 1;
    }
    std::printf("%s\n", report.value().dump().c_str());
    return 0;
}
