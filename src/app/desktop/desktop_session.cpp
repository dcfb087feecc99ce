#include "app/desktop/desktop_session.h"

#include <optional>
#include <string>

#include <SDL.h>

#include "app/common/game_runtime.h"
#include "app/common/headless_run.h"
#include "app/common/input_script.h"
#include "app/common/level_outcome.h"
#include "app/common/log_tally.h"
#include "app/common/run_defaults.h"
#include "app/common/run_report.h"
#include "app/common/service_stand_ins.h"
#include "app/common/window_shows.h"
#include "app/desktop/frame_pacer.h"
#include "app/desktop/input_recorder.h"
#include "app/desktop/sdl_input.h"
#include "app/desktop/sdl_window.h"
#include "app/desktop/session_input.h"
#include "platform/core/clock_source.h"
#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/graphics/gles_render_device.h"
#include "platform/graphics/image.h"
#include "platform/sdk/application_focus.h"
#include "platform/sdk/json_file_remote_config.h"
#include "platform/sdk/outside_services.h"
#include "platform/ui/advertisement_overlay.h"

namespace App {
namespace {

// What ends a run besides the player closing the window.
struct RunLimit {
    std::optional<long> frames;
    std::optional<double> seconds;
    bool atLevelEnd = false;

    bool reached(const Platform::Time& time, long framesRun) const {
        if (countsReachedWithin(0, time, framesRun, 0.0)) {
            return true;
        }
        if (atLevelEnd) {
            const std::optional<LevelOutcome> outcome = readLevelOutcome();
            return outcome && outcome->ended();
        }
        return false;
    }

    // Whether the limit falls within the next two frames of frameSeconds each: a screenshot, which shows
    // only its last frame, need not draw the frames before these (two, so that rounding in the
    // clock can only draw one more, never the last one less).
    bool near(const Platform::Time& time, long framesRun, double frameSeconds) const {
        return countsReachedWithin(2, time, framesRun, frameSeconds);
    }

private:
    // The frame or time limit, reached within framesAhead more frames of frameSeconds each.
    bool countsReachedWithin(int framesAhead, const Platform::Time& time, long framesRun,
                             double frameSeconds) const {
        if (frames && framesRun + framesAhead >= *frames) {
            return true;
        }
        return seconds && time.time() + framesAhead * frameSeconds * time.timeScale() + 1e-9 >= *seconds;
    }
};

RunLimit limitFor(const DesktopOptions& options, bool watched) {
    RunLimit limit{options.frames, options.seconds, false};
    // Nobody can close an offscreen window: it stops where the simulator would.
    if (!watched && options.screenshotPath.empty()) {
        limit.atLevelEnd = true;
        if (!limit.frames && !limit.seconds) {
            limit.seconds = defaultRunSeconds;
        }
    }
    return limit;
}

void updateScreen(Platform::Engine& engine, const SdlWindow& window) {
    const glm::ivec2 pixels = window.drawableSize();
    engine.screen() = Platform::Screen{pixels.x, pixels.y, window.dpi()};
}

class DesktopSession {
public:
    DesktopSession(const DesktopOptions& options, SdlWindow& window, Platform::Runtime& runtime,
                   Platform::VirtualClock& clock, InputScript script)
        : options_(options), window_(window), runtime_(runtime), engine_(runtime.engine()), clock_(clock),
          input_(engine_.install(std::make_unique<SessionInput>(
              ScriptedInput(std::move(script), engine_.screen()), engine_.screen()))),
          pacer_(defaultFrameDelta), limit_(limitFor(options, !window.offscreen())),
          savesUntilShown_(std::in_place, engine_.preferences()) {
        input_.script().on(levelStartEvent, [this] {
            input_.recorder().note(levelStartEvent);
            if (!startLevel()) {
                Platform::Log::warning(std::string(levelStartEvent) + ": the scene has no level to start");
            }
        });
        handleAdvertisementEvents(input_.script());
        Platform::OutsideServices::current().useVideoScreen(&overlay_);
        Platform::OutsideServices::current().setUrlOpener([](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) {
                Platform::Log::warning("cannot open " + url + ": " + SDL_GetError());
            }
        });
    }
    ~DesktopSession() { Platform::OutsideServices::current().useVideoScreen(nullptr); }
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    void play();
    Platform::Status writeRecording() const;
    Platform::Status writeScreenshot() const;
    long frames() const { return frames_; }

private:
    bool finished() const { return quit_ || limit_.reached(engine_.time(), frames_); }
    // A screenshot run plays its way to the moment without drawing what nobody will see.
    bool worthDrawing() const {
        return options_.screenshotPath.empty() || limit_.near(engine_.time(), frames_, defaultFrameDelta);
    }
    void useMultisampling();
    void pumpEvents();
    void runFrames(int count);

    const DesktopOptions& options_;
    SdlWindow& window_;
    Platform::Runtime& runtime_;
    Platform::Engine& engine_;
    Platform::VirtualClock& clock_;
    SessionInput& input_;
    FramePacer pacer_;
    RunLimit limit_;
    Platform::AdvertisementOverlay overlay_;
    long frames_ = 0;
    bool quit_ = false;
    bool firstFrameShown_ = false;
    bool multisampled_ = false;
    // The start's saves (the scene's defaults, the first launch's marks) are written once, after the
    // first picture rather than before it.
    std::optional<Platform::Preferences::HeldSaves> savesUntilShown_;
};

void DesktopSession::play() {
    // Unwatched runs and screenshots go as fast as the machine allows, one picture a frame.
    const bool paced = !window_.offscreen() && options_.screenshotPath.empty();
    Platform::RealClock wall;
    double lastPicture = wall.now();
    // A screenshot shows the game at its quality setting even when it is the first picture.
    if (!options_.screenshotPath.empty()) {
        useMultisampling();
    }
    while (!finished()) {
        pumpEvents();
        int owed = 1;
        if (paced) {
            const double now = wall.now();
            owed = pacer_.framesFor(now - lastPicture);
            lastPicture = now;
        }
        const bool drawn = worthDrawing();
        runFrames(owed);
        if (quit_ || (finished() && !options_.screenshotPath.empty())) {
            break; // the screenshot reads the picture before it is shown
        }
        if (!drawn) {
            continue;
        }
        window_.swap();
        if (!firstFrameShown_) {
            // What startup_bench waits for: the time from launch to a picture on the screen.
            Platform::Log::debug(std::string(firstFrameLine));
            firstFrameShown_ = true;
            // Only now: making the multisampled buffers would have kept the first picture waiting.
            useMultisampling();
            savesUntilShown_.reset();
        }
        if (paced && !(window_.vsync() && window_.shown())) {
            SDL_Delay(static_cast<Uint32>(pacer_.untilNextFrame() * 1000.0));
        }
    }
}

void DesktopSession::useMultisampling() {
    if (!multisampled_) {
        // The device says so when it grants fewer samples than the quality setting asks for.
        runtime_.renderer()->device().useMultisamples(options_.multisampling);
        multisampled_ = true;
    }
}

void DesktopSession::runFrames(int count) {
    if (count == 0) {
        runtime_.renderer()->run(); // the display runs ahead of the game: the same picture again
        return;
    }
    for (int i = 0; i < count && !finished(); ++i) {
        // Only the frame the picture shows is drawn; catching up draws nothing in between.
        engine_.pauseStage(Platform::StageSlot::Render, i != count - 1 || !worthDrawing());
        clock_.advance(defaultFrameDelta);
        runtime_.runFrame();
        ++frames_;
    }
}

void DesktopSession::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateScreen(engine_, window_);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input_.player().releaseAll();
                Platform::ApplicationFocus::report(true);
            } else if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                input_.player().leaveWindow();
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                Platform::ApplicationFocus::report(false);
            }
        } else {
            input_.player().handle(event, PointerMapping{window_.windowSize(), window_.drawableSize()});
        }
    }
}

Platform::Status DesktopSession::writeRecording() const {
    if (options_.recordPath.empty()) {
        return Platform::Status::success();
    }
    // A session that booted went where its save said, so its replay needs that save too.
    const bool booted = runtime_.engine().scenes().findInBuildList(options_.scene) == 0;
    const std::string header =
        "# Recorded by verkado on scene " + options_.scene + " with seed " + std::to_string(options_.seed) +
        "; replay with verkado-sim --scene " + options_.scene + " --seed " + std::to_string(options_.seed) +
        " --input <file>" +
        (booted ? " --data-dir <a copy of the data folder as the session found it>" : "") + "\n";
    if (Platform::Status status = Platform::writeFileAtomic(
            options_.recordPath, header + formatInputScript(input_.recorder().script()));
        !status.ok()) {
        return Platform::Error{"cannot write the recording: " + status.error().message};
    }
    return Platform::Status::success();
}

Platform::Status DesktopSession::writeScreenshot() const {
    if (options_.screenshotPath.empty()) {
        return Platform::Status::success();
    }
    auto pixels = runtime_.renderer()->readPixels();
    if (!pixels) {
        return Platform::Error{"cannot read the screen for " + options_.screenshotPath + ": " +
                               pixels.error().message};
    }
    if (Platform::Status status = Platform::writePng(options_.screenshotPath, pixels.value()); !status.ok()) {
        return Platform::Error{"cannot write the screenshot: " + status.error().message};
    }
    return Platform::Status::success();
}

} // namespace

Platform::Result<nlohmann::ordered_json> playDesktop(const DesktopOptions& options) {
    LogTally log;
    auto loaded = loadSessionScript(options.inputPath);
    if (!loaded) {
        return loaded.error();
    }
    InputScript script = std::move(loaded.value());

    auto window = SdlWindow::open(WindowSettings{"Verkado 3D", options.width, options.height});
    if (!window) {
        return window.error();
    }
    forgetReadProgress();
    const Platform::ScopedRemoteConfigConnector remoteValues(
        Platform::JsonFileRemoteConfig::connector(options.remoteConfigPath));
    Platform::VirtualClock clock;
    // Replayable as the simulator's runs are, or a recording could drift.
    Platform::RuntimeOptions game =
        replayableGameRuntime(clock, options.seed, options.contentFolder, options.dataFolder);
    game.renderDevice = Platform::createGlesRenderDevice;
    game.rendering = gameRendering(options.contentFolder);
    game.sound = Platform::SoundOutput::Device;
    auto created = Platform::Runtime::create(std::move(game));
    if (!created) {
        return created.error();
    }
    Platform::Runtime& runtime = *created.value();
    updateScreen(runtime.engine(), *window.value());

    DesktopSession session(options, *window.value(), runtime, clock, std::move(script));
    launchFromNotification(options.launchAction);
    if (options.showAdvertisement) {
        requestAdvertisementWhenReady();
    }
    if (Platform::Status status = runtime.loadScene(options.scene); !status.ok()) {
        return status.error();
    }
    if (!options.showWindow.empty()) {
        if (Platform::Status status = showWindow(options.showWindow); !status.ok()) {
            return status.error();
        }
    }
    session.play();
    // The recording first: it is the better half of a bug report.
    const Platform::Status recorded = session.writeRecording();
    const Platform::Status shot = session.writeScreenshot();
    if (!recorded.ok() && !shot.ok()) {
        return Platform::Error{recorded.error().message + "; " + shot.error().message};
    }
    if (!recorded.ok() || !shot.ok()) {
        return recorded.ok() ? shot.error() : recorded.error();
    }
    return describeRun(runtime.engine(), options.seed, session.frames(), log);
}

} // namespace App
