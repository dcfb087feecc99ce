/*
 * Builds the engine's services around one clock and scene source, then runs each frame as a fixed
 * sequence of stages, hook passes and routine wake-ups. The places for stages, physics and input
 * are plain pointers to servers that installed_ owns, and a null place is passed over in the
 * frame. Replacing a server and tearing the engine down both end in destroyInstalled. Physics runs
 * on an accumulator of scaled time, so a frame may hold no step or several.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

namespace Platform {
namespace {

// Used when the config has no scene source: both calls return an Error, so scenes_ still gets a
// real object to refer to.
class NoSceneSource : public SceneSource {
public:
    Result<std::shared_ptr<const PreparedScene>> prepare(const std::string& path) const override {
        return Error{path + ": no scene content is available to this engine"};
    }
    Result<std::vector<SceneObject*>> build(const PreparedScene&, World&) const override {
        return Error{"no scene content is available to this engine"};
    }
};

// The caller's pointer keeps the fallback alive. missingSource_ must stay declared before scenes_,
// because it is filled while scenes_ is being initialized.
const SceneSource& sourceOrMissing(const EngineConfig& config, std::unique_ptr<SceneSource>& missing) {
    if (config.sceneSource != nullptr) {
        return *config.sceneSource;
    }
    missing = std::make_unique<NoSceneSource>();
    return *missing;
}

} // namespace

Engine* Engine::current_ = nullptr;
// Incremented before use, so the first engine gets 1 and 0 belongs to none.
std::uint64_t Engine::lastSerial_ = 0;

Engine::Engine(const EngineConfig& config)
    : serial_(++lastSerial_), time_(*config.clock), random_(config.seed), routines_(time_), world_(routines_),
      scenes_(world_, sourceOrMissing(config, missingSource_)),
      dataFolder_(config.dataFolder.empty() ? DataFolder::defaultLocation() : config.dataFolder),
      preferences_(dataFolder_), textResources_(config.contentFolder) {
    assert(current_ == nullptr && "only one Engine at a time");
    current_ = this;
    scenes_.setDeterministic(config.deterministic);
}

Engine::~Engine() {
    world_.destroyAll(); // now, while destroyed hooks can still reach the engine and every server
    while (!installed_.empty()) {
        destroyInstalled(installed_.back().placed);
    }
    current_ = nullptr;
}

void Engine::destroyInstalled(const void* server) {
    // Out of every place first, so that nothing reaches it while its destructor runs.
    for (FrameStage*& stage : stages_) {
        if (stage == server) {
            stage = nullptr;
        }
    }
    if (physics_ == server) {
        physics_ = nullptr;
    }
    if (inputSource_ == server) {
        inputSource_ = nullptr;
    }
    // Matched by placed, the base-class address the place held, which can differ from the owner's
    // address under multiple inheritance.
    const auto owned = std::find_if(installed_.begin(), installed_.end(),
                                    [&](const Installed& installed) { return installed.placed == server; });
    if (owned != installed_.end()) {
        // Moved out before the erase, so the server's destructor runs at the end of this block,
        // when installed_ no longer lists it.
        const Installed leaving = std::move(*owned);
        installed_.erase(owned);
    }
}

Engine& Engine::current() {
    assert(current_ != nullptr && "no Engine exists");
    return *current_;
}

bool Engine::exists() {
    return current_ != nullptr;
}

void Engine::runStage(StageSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (FrameStage* stage = stages_[index]; stage != nullptr) {
        if (paused_[index]) {
            stage->skip();
        } else {
            stage->run();
        }
    }
}

void Engine::runPhysicsSteps() {
    // The step is fixed; time scale only changes how many steps a frame owes.
    physicsAccumulator_ += time_.deltaTime();
    const double step = Time::fixedDeltaTime;
    // With 0.05 s owed, two steps run and 0.01 s carries over. The small margin lets a sum that
    // rounding left just short of a step still count.
    while (physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        time_.beginPhysicsStep();
        world_.hooks().runPendingFirstFrames();
        world_.hooks().runPhysicsStepHooks();
        if (physics_ != nullptr) {
            physics_->simulate(Time::fixedDeltaTime);
            physics_->deliverNotifications();
        }
        routines_.resumePhysicsStep();
        time_.endPhysicsStep();
    }
}

void Engine::runFrame() {
    const Preferences::HeldSaves savedOnceAtTheEnd(preferences_);
    time_.beginFrame();
    input_.beginFrame();
    if (inputSource_ != nullptr) {
        inputSource_->poll(input_, time_);
    }
    runStage(StageSlot::PointerEvents);
    scenes_.pollBackgroundLoads();
    runPhysicsSteps();
    // Needed after the steps too: a frame may owe none, and the last step may have queued new
    // components.
    world_.hooks().runPendingFirstFrames();
    world_.hooks().runFrameHooks();
    routines_.resumeFrameWaits();
    runStage(StageSlot::Tweens);
    runStage(StageSlot::Animation);
    world_.hooks().runLateFrameHooks();
    runStage(StageSlot::Render);
    routines_.resumeEndOfFrame();
    world_.processDestroyQueue();
    scenes_.processPendingSwitches();
}

} // namespace Platform
