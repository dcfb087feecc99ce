/*
 * Turns a set of options into a running engine with its content, sound and servers. The settings
 * and the render device are made first, while an error can still be returned with no runtime
 * built. The constructor then swaps in the sound output, fills the component registry, opens the
 * content and makes the engine, and a second step installs the chosen servers into that engine.
 * Destruction runs the other way, engine first and sound last. Servers are looked up in the engine
 * at each call, not kept here.
 */
#include "platform/runtime/runtime.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/register_components.h"
#include "platform/animation/tween_system.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/register_components.h"
#include "platform/graphics/register_components.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/register_components.h"
#include "platform/ui/event_system.h"
#include "platform/ui/interface_render_layer.h"
#include "platform/ui/register_components.h"

namespace Platform {
namespace {

void registerEngineComponents(ComponentRegistry& registry) {
    registerAnimationComponents(registry);
    registerAudioComponents(registry);
    registerGraphicsComponents(registry);
    registerPhysicsComponents(registry);
    registerUiComponents(registry);
}

// The project's layer names as the physics section reads them, before any engine exists.
LayerNames layerNamesOf(const ProjectSettings& settings) {
    // Copies a fixed number of names, so settings.layers must hold at least LayerNames::count
    // entries.
    LayerNames layers;
    for (int i = 0; i < LayerNames::count; ++i) {
        layers.set(i, settings.layers[static_cast<std::size_t>(i)]);
    }
    return layers;
}

// Null stands for AsInstalled; the constructor calls this only for the other two choices.
std::unique_ptr<AudioBackend> ownSoundOutput(SoundOutput output) {
    switch (output) {
    case SoundOutput::AsInstalled:
        break;
    case SoundOutput::Silent:
        return std::make_unique<NullAudioBackend>();
    case SoundOutput::Device:
        return openAudioOutput();
    }
    return nullptr;
}

} // namespace

Result<std::unique_ptr<Runtime>> Runtime::create(RuntimeOptions options) {
    // Everything that can fail is read first, so that a failure leaves nothing half made.
    if (options.clock == nullptr) {
        return Error{"a runtime needs a clock"};
    }
    // Without project settings both stay at their defaults, and a physics server is then made from
    // the default PhysicsSettings.
    ProjectSettings settings;
    PhysicsSettings physics;
    if (options.projectSettings) {
        auto loaded = loadProjectSettings(options.contentFolder);
        if (!loaded) {
            return loaded.error();
        }
        settings = std::move(loaded.value());
    }
    // The physics section is parsed only when a physics server will use it, so a bad section does
    // not stop a run without physics.
    if (options.projectSettings && options.servers.physics) {
        auto parsed =
            parsePhysicsSettings(settings.physics, layerNamesOf(settings), ProjectSettings::fileName);
        if (!parsed) {
            return parsed.error();
        }
        physics = parsed.value();
    }
    // Stays null when the options give no factory, and installServers then adds no render stage.
    std::unique_ptr<RenderDevice> renderDevice;
    if (options.renderDevice) {
        auto made = options.renderDevice();
        if (!made) {
            return made.error();
        }
        renderDevice = std::move(made).value();
    }
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<Runtime> runtime(new Runtime(options, settings));
    runtime->installServers(options, physics, std::move(renderDevice));
    return runtime;
}

Runtime::Runtime(const RuntimeOptions& options, const ProjectSettings& settings)
    : ownSound_(options.sound != SoundOutput::AsInstalled) {
    if (ownSound_) {
        // The back-end that was in use is kept for the destructor to put back.
        previousSound_ = AudioBackend::install(ownSoundOutput(options.sound));
    }
    // Project settings alone also bring the content up, so content_ is never null where they are
    // applied below.
    if (options.content || options.projectSettings) {
        registerEngineComponents(registry_);
        if (options.contentTypes) {
            options.contentTypes(registry_);
        }
        content_ = std::make_unique<ContentLibrary>(options.contentFolder, registry_);
        scenes_ = std::make_unique<JsonSceneSource>(*content_);
    }
    EngineConfig config;
    config.clock = options.clock;
    // The content's own scene source wins over options.sceneSource. The engine gets a plain
    // pointer, so scenes_ must be made before it and outlive it.
    config.sceneSource = scenes_ ? scenes_.get() : options.sceneSource;
    config.seed = options.seed;
    config.contentFolder = options.contentFolder;
    config.dataFolder = options.dataFolder;
    config.deterministic = options.replayable;
    engine_ = std::make_unique<Engine>(config);
    if (options.projectSettings) {
        applyProjectSettings(settings, *engine_, *content_);
    }
}

void Runtime::installServers(const RuntimeOptions& options, const PhysicsSettings& physics,
                             std::unique_ptr<RenderDevice> renderDevice) {
    // The engine takes them down in the reverse order: what draws first, the physics world last.
    if (options.servers.physics) {
        installPhysics(physics);
    }
    if (options.servers.tweens) {
        engine_->install(StageSlot::Tweens, std::make_unique<TweenSystem>());
    }
    if (options.servers.animation) {
        engine_->install(StageSlot::Animation, std::make_unique<AnimationSystem>());
    }
    if (options.servers.pointerEvents) {
        engine_->install(StageSlot::PointerEvents, std::make_unique<EventSystem>(*engine_));
    }
    if (renderDevice) {
        // The renderer is installed before its layer is added, because the layer is built on a
        // reference to it.
        Renderer& renderer = engine_->install(
            StageSlot::Render, std::make_unique<Renderer>(std::move(renderDevice), options.rendering));
        // The renderer draws the interface canvases over the world.
        renderer.addLayer(std::make_unique<InterfaceRenderLayer>(renderer));
    }
}

// The engine goes while the content, the registry and the runtime's own sound back-end still
// exist, so objects ending with it can still reach them. Only then does the earlier back-end
// return.
Runtime::~Runtime() {
    engine_.reset();
    if (ownSound_) {
        AudioBackend::install(std::move(previousSound_));
    }
}

PhysicsWorld& Runtime::installPhysics(const PhysicsSettings& settings) {
    // One physics world at a time: the old one goes before the new one is made.
    engine_->uninstallPhysics();
    return engine_->install(std::make_unique<PhysicsWorld>(settings));
}

PhysicsWorld* Runtime::physics() {
    // The cast gives null both when nothing is installed and when the installed server is of
    // another type.
    return dynamic_cast<PhysicsWorld*>(engine_->physics());
}

EventSystem* Runtime::events() {
    return dynamic_cast<EventSystem*>(engine_->stage(StageSlot::PointerEvents));
}

Renderer* Runtime::renderer() {
    return dynamic_cast<Renderer*>(engine_->stage(StageSlot::Render));
}

Status Runtime::loadScene(const std::string& scene) {
    // A scene's objects set their preferences as they start; they are written once, when it has loaded.
    const Preferences::HeldSaves savedOnceLoaded(engine_->preferences());
    SceneManager& scenes = engine_->scenes();
    // The build list is asked first, so a name found there never reaches the file check. A name
    // such as "test.json" that is not in the list is loaded as a file.
    if (auto index = scenes.findInBuildList(scene)) {
        return scenes.loadNow(*index);
    }
    if (scene.ends_with(".json")) {
        return scenes.loadFileNow(scene);
    }
    return Error{"'" + scene + "' is not a scene: use " + describeSceneChoices(scenes.buildList())};
}

} // namespace Platform
