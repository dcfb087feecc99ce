#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/animation_system.h"
#include "platform/animation/tween_system.h"
#include "platform/content/content_library.h"
#include "platform/content/json_scene_source.h"
#include "platform/content/project_settings.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"

namespace App {

struct RuntimeConfig {
    const Platform::ClockSource* clock = nullptr;
    std::uint32_t seed = 1;
    std::filesystem::path contentFolder;
    std::filesystem::path dataFolder; // empty: the player's data folder
    bool deterministic = false;

    // A run on a virtual clock that any later run with the same seed and input repeats exactly:
    // background loads finish in a known frame.
    static RuntimeConfig replayable(const Platform::ClockSource& clock, std::uint32_t seed,
                                    std::filesystem::path contentFolder, std::filesystem::path dataFolder) {
        return {&clock, seed, std::move(contentFolder), std::move(dataFolder), true};
    }
};

// The engine with the game's content and every engine server installed: what both executables run,
// the interface's event system included, so buttons work in play and under scripted input.
// Back-ends that differ between the game and the simulator (input, renderer, audio) are set by them.
class GameRuntime {
public:
    // Fails with a message naming the file when the project settings cannot be read.
    static Platform::Result<std::unique_ptr<GameRuntime>> create(const RuntimeConfig& config);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Platform::Engine& engine() { return *engine_; }
    Platform::ContentLibrary& content() { return *content_; }
    const Platform::ProjectSettings& settings() const { return settings_; }

    // A build-list name or index, or a scene file relative to the content folder.
    Platform::Status loadScene(const std::string& scene);
    void runFrame() { engine_->runFrame(); }

    // Installs the render stage: the GLES device in the game (its GL context must outlive this
    // runtime), the null device in the simulator. Replaces an earlier renderer. The renderer draws the
    // interface canvases too; with no image folders given it finds pictures in the content folder's
    // textures/ and sprites/ and the built interface sprites.
    Platform::Renderer& installRenderer(std::unique_ptr<Platform::RenderDevice> device,
                                        Platform::RendererConfig config = {});
    Platform::Renderer* renderer() { return renderer_.get(); }

private:
    GameRuntime(const RuntimeConfig& config, Platform::ProjectSettings settings,
                const Platform::PhysicsSettings& physics);

    Platform::ProjectSettings settings_;
    Platform::ComponentRegistry registry_;
    std::unique_ptr<Platform::ContentLibrary> content_;
    std::unique_ptr<Platform::JsonSceneSource> scenes_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::TweenSystem tweens_;
    Platform::AnimationSystem animation_;
    std::unique_ptr<Platform::PhysicsWorld> physics_;
    std::unique_ptr<Platform::EventSystem> events_;
    std::unique_ptr<Platform::Renderer> renderer_;
};

} // namespace App
