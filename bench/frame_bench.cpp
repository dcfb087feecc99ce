// Frame cost: the busiest shipped level played with its winning input script and drawn offscreen at
// 1080 x 1920 through the GLES back-end, 600 frames once cars are on the road. Prints the CPU time
// per frame of the game's thread split into simulation (everything but the render stage) and render
// submission, the draw calls per frame, the game thread's CPU total per frame, the peak resident
// memory of the run, and the CPU time per frame of the whole process (the headline figure): every
// thread, buffer swap included, so what the GPU (Mesa's llvmpipe here, rasterising on its own
// threads) does with the calls counts too.
// It plays the level twice: plain first (no multisampling, no particles; the plain_ figures), then as
// the game ships, with 4x multisampling and a crash's worth of sparks and smoke bursting at the
// crossing twice a second.
// Usage: frame_bench [scene] (default Level4: the most lanes, lights and cars).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/game_runtime.h"
#include "app/common/headless_run.h"
#include "app/common/input_script.h"
#include "app/common/level_outcome.h"
#include "app/common/log_tally.h"
#include "app/common/run_defaults.h"
#include "app/common/scratch_folder.h"
#include "app/desktop/sdl_window.h"
#include "platform/core/clock_source.h"
#include "platform/graphics/gles_render_device.h"
#include "platform/graphics/particles.h"

namespace {

constexpr int screenWidth = 1080;
constexpr int screenHeight = 1920;
constexpr int warmUpFrames = 180; // the script starts the level at 0.5 s; by 3 s cars are on the road
constexpr int measuredFrames = 600;
constexpr int framesBetweenBursts = 30;

// About what a crash bursts: sparks and smoke together.
const Platform::ParticleBurst crashLike{.sprite = "glow",
                                        .count = 35,
                                        .speed = 1.0f,
                                        .gravity = 2.0f,
                                        .drag = 2.0f,
                                        .lifetime = 0.6f,
                                        .startSize = 0.05f,
                                        .endSize = 0.1f,
                                        .startColour = {1.0f, 0.9f, 0.6f, 1.0f}};

struct Look {
    const char* prefix; // of the printed names
    int multisamples;
    bool particles;
};

struct Figures {
    std::string result;
    int errors = 0;
    double frameMilliseconds = 0.0;
    double processMilliseconds = 0.0;
    double renderMilliseconds = 0.0;
    double drawCalls = 0.0;
    double triangles = 0.0;
    int multisamples = 0;
};

// The level's winning script, or a tap that starts it and holds on, for a level without one.
Platform::Result<App::InputScript> scriptFor(const std::string& scene) {
    const std::filesystem::path winning =
        std::filesystem::path(VERKADO_CONTENT_DIR) / "levels" / scene / "win.txt";
    if (std::filesystem::exists(winning)) {
        return App::loadInputScript(winning.string(), {App::levelStartEvent});
    }
    return App::parseInputScript("0.5 press\n", "hold.txt", {});
}

// CPU time of a clock: this thread's, so that neither other programs on the machine nor waits for
// the rasteriser's own threads count as the game's cost, or the whole process's.
double cpuMilliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The most memory the process has held resident so far ("VmHWM" of /proc/self/status), or -1.
double peakResidentMebibytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0; // the line counts kB
        }
    }
    return -1.0;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "frame_bench: %s\n", message.c_str());
    return 1;
}

Platform::Result<Figures> measure(const std::string& scene, const Look& look) {
    App::LogTally log;
    auto script = scriptFor(scene);
    if (!script) {
        return script.error();
    }
    auto window = App::SdlWindow::open(App::WindowSettings{"frame_bench", screenWidth, screenHeight});
    if (!window) {
        return window.error();
    }

    auto scratch = App::ScratchFolder::make();
    if (!scratch) {
        return scratch.error();
    }
    Platform::VirtualClock clock;
    Platform::RuntimeOptions options =
        App::replayableGameRuntime(clock, 1, VERKADO_CONTENT_DIR, scratch.value()->path());
    options.renderDevice = Platform::createGlesRenderDevice;
    options.rendering = App::gameRendering(VERKADO_CONTENT_DIR);
    auto created = Platform::Runtime::create(std::move(options));
    if (!created) {
        return created.error();
    }
    Platform::Runtime& runtime = *created.value();
    Platform::Engine& engine = runtime.engine();
    Platform::Renderer& renderer = *runtime.renderer();
    engine.screen().width = screenWidth;
    engine.screen().height = screenHeight;
    engine.install(std::make_unique<App::ScriptedInput>(std::move(script.value()), engine.screen()))
        .on(App::levelStartEvent, [] { App::startLevel(); });
    if (Platform::Status status = runtime.loadScene(scene); !status.ok()) {
        return status.error();
    }

    Figures figures;
    figures.multisamples = renderer.device().useMultisamples(look.multisamples);
    for (int frame = 0; frame < warmUpFrames + measuredFrames; ++frame) {
        clock.advance(App::defaultFrameDelta);
        if (look.particles && frame % framesBetweenBursts == 0) {
            renderer.particles().burst(crashLike, {0.0f, 0.05f, 0.2f});
        }
        const double processStart = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double start = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        runtime.runFrame();
        const double end = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        window.value()->swap();
        if (frame >= warmUpFrames) {
            figures.frameMilliseconds += end - start;
            figures.processMilliseconds += cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
            figures.renderMilliseconds += renderer.statistics().submissionMilliseconds;
            figures.drawCalls += renderer.statistics().drawCalls;
            figures.triangles += renderer.statistics().triangles;
        }
    }
    const std::optional<App::LevelOutcome> outcome = App::readLevelOutcome();
    figures.result = outcome ? outcome->result : "none";
    figures.errors = log.errors();
    return figures;
}

void print(const Look& look, const Figures& figures) {
    const std::string p = look.prefix;
    std::printf("%slevel_result: %s\n", p.c_str(), figures.result.c_str());
    std::printf("%serrors: %d\n", p.c_str(), figures.errors);
    std::printf("%smultisamples: %d\n", p.c_str(), figures.multisamples);
    std::printf("%ssim_ms_per_frame: %.3f\n", p.c_str(),
                (figures.frameMilliseconds - figures.renderMilliseconds) / measuredFrames);
    std::printf("%srender_ms_per_frame: %.3f\n", p.c_str(), figures.renderMilliseconds / measuredFrames);
    std::printf("%striangles_per_frame: %.0f\n", p.c_str(), figures.triangles / measuredFrames);
    std::printf("%sdraw_calls_per_frame: %.1f\n", p.c_str(), figures.drawCalls / measuredFrames);
    std::printf("%scpu_ms_per_frame: %.3f\n", p.c_str(), figures.frameMilliseconds / measuredFrames);
    std::printf("%speak_rss_mib: %.1f\n", p.c_str(), peakResidentMebibytes());
    std::printf("%sprocess_cpu_ms_per_frame: %.3f\n", p.c_str(),
                figures.processMilliseconds / measuredFrames);
}

} // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "Level4";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::printf("scene: %s\n", scene.c_str());
    int errors = 0;
    // The headline figure, as the game ships, comes last.
    for (const Look& look : {Look{"plain_", 0, false}, Look{"", 4, true}}) {
        auto figures = measure(scene, look);
        if (!figures) {
            return fail(figures.error().message);
        }
        print(look, figures.value());
        errors += figures.value().errors;
    }
    return errors == 0 ? 0 : 1;
}
