// Startup: how long the game takes from launch to its first frame on the screen. Starts verkado
// offscreen at 1080 x 1920 on the busiest shipped level, several times, and times each run from just
// before the process is spawned to the moment it logs that its first frame was shown (the line comes
// after the buffer swap). Prints each run, then the median (the headline figure).
// Usage: startup_bench [scene] (default Level4).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/common/scratch_folder.h"
#include "app/desktop/desktop_session.h"
#include "platform/core/result.h"

extern char** environ;

namespace {

constexpr int runs = 7;

// The milliseconds from spawning the game to its first-frame line; an error when the game fails or
// ends without the line.
Platform::Result<double> timeFirstFrame(const std::string& scene, const std::string& dataFolder) {
    int output[2];
    if (pipe(output) != 0) {
        return Platform::Error{"cannot make a pipe"};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments{VERKADO_GAME, "--scene",     scene,      "--frames", "1",
                                       "--width",    "1080",        "--height", "1920",     "--data-dir",
                                       dataFolder,   "--log-level", "debug"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, VERKADO_GAME, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return Platform::Error{std::string("cannot start ") + VERKADO_GAME};
    }
    double milliseconds = -1.0;
    std::string pending;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(got));
        if (milliseconds < 0.0 && pending.find(App::firstFrameLine) != std::string::npos) {
            milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        if (milliseconds >= 0.0) {
            pending.clear(); // only the rest of the run's output is left to drain
        }
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Platform::Error{"verkado failed:\n" + pending};
    }
    if (milliseconds < 0.0) {
        return Platform::Error{"verkado ended without showing a frame:\n" + pending};
    }
    return milliseconds;
}

} // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "Level4";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // A fresh data folder each run, as a first launch has.
        auto scratch = App::ScratchFolder::make();
        if (!scratch) {
            std::fprintf(stderr, "startup_bench: %s\n", scratch.error().message.c_str());
            return 1;
        }
        auto time = timeFirstFrame(scene, scratch.value()->path().string());
        if (!time) {
            std::fprintf(stderr, "startup_bench: %s\n", time.error().message.c_str());
            return 1;
        }
        std::printf("run_%d_ms: %.1f\n", run + 1, time.value());
        times.push_back(time.value());
    }
    std::sort(times.begin(), times.end());
    std::printf("scene: %s\n", scene.c_str());
    std::printf("first_frame_ms: %.1f\n", times[times.size() / 2]);
    return 0;
}
