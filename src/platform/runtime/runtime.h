#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/content/content_library.h"
#include "platform/content/json_scene_source.h"
#include "platform/content/project_settings.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/graphics/render_device.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/physics_settings.h"

namespace Platform {

class EventSystem;
class PhysicsWorld;

// The engine servers a runtime installs.
struct Servers {
    bool physics = false; // at the project settings' physics section when those are read
    bool tweens = false;
    bool animation = false;
    bool pointerEvents = false; // the interface's event system

    static constexpr Servers all() { return {true, true, true, true}; }
};

// Where a runtime's sound goes.
enum class SoundOutput {
    AsInstalled, // the back-end installed already: silent unless someone installed another
    Silent,      // a null back-end of the runtime's own, which keeps time so that voices end
    Device,      // the sound device, silent when none opens
};

// What a runtime is made of. Only what differs between the game, the simulator, the benches and the
// tests is here; everything else is the same for all of them.
struct RuntimeOptions {
    const ClockSource* clock = nullptr; // required: the real clock or a virtual one
    std::uint32_t seed = 1;
    bool replayable = false; // background loads finish in a known frame (any later run repeats this one)

    std::filesystem::path contentFolder{}; // scenes, templates, data assets, text resources
    std::filesystem::path dataFolder{};    // empty: the player's data folder

    // Scenes, templates and data assets from the content folder's files, through the engine's
    // component types and contentTypes (the game's, or a test's own). Without content, scenes come
    // from sceneSource when one is given (it outlives the runtime), else from nowhere.
    bool content = false;
    std::function<void(ComponentRegistry&)> contentTypes{};
    const SceneSource* sceneSource = nullptr;
    // The content folder's project.json (content comes with it): the build list, layer names, tags and
    // physics settings.
    bool projectSettings = false;

    Servers servers{};
    // The render stage's device; none: nothing is drawn. It may fail (no GL context), and so may the run.
    std::function<Result<std::unique_ptr<RenderDevice>>()> renderDevice{};
    RendererConfig rendering{}; // with no image folders: the content folder's textures/ and sprites/
    // A back-end of the runtime's own lives as long as the runtime; the one from before comes back.
    SoundOutput sound = SoundOutput::AsInstalled;
};

// The engine with its content and the servers the options name, installed in the engine (which owns
// them and takes them down after the world's objects). Made once, the same way, by the game, the
// simulator, the level check, the benches and every test fixture.
class Runtime {
public:
    // Fails with a message naming the file when the project settings cannot be read, or with the
    // render device's message when it cannot be made; nothing is made then.
    static Result<std::unique_ptr<Runtime>> create(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    // Null without content.
    ContentLibrary* content() { return content_.get(); }
    // What the engine has installed, null where it has none: looked up, so never stale.
    PhysicsWorld* physics();
    EventSystem* events();
    Renderer* renderer();

    // A new physics world at these settings in place of the one installed (whose colliders and bodies
    // join the new one).
    PhysicsWorld& installPhysics(const PhysicsSettings& settings);

    // A build-list name or index, or a scene file relative to the content folder.
    Status loadScene(const std::string& scene);
    void runFrame() { engine_->runFrame(); }

private:
    Runtime(const RuntimeOptions& options, const ProjectSettings& settings);
    void installServers(const RuntimeOptions& options, const PhysicsSettings& physics,
                        std::unique_ptr<RenderDevice> renderDevice);

    bool ownSound_;
    std::unique_ptr<AudioBackend> previousSound_;
    ComponentRegistry registry_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<JsonSceneSource> scenes_;
    std::unique_ptr<Engine> engine_;
};

} // namespace Platform
