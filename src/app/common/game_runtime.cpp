#include "app/common/game_runtime.h"

#include "app/common/component_types.h"
#include "app/common/scene_argument.h"
#include "platform/ui/interface_render_layer.h"

namespace App {

Platform::Result<std::unique_ptr<GameRuntime>> GameRuntime::create(const RuntimeConfig& config) {
    auto settings = Platform::loadProjectSettings(config.contentFolder);
    if (!settings) {
        return settings.error();
    }
    // The layer names come from the same file; the physics section may name them.
    Platform::LayerNames layers;
    for (int i = 0; i < Platform::LayerNames::count; ++i) {
        layers.set(i, settings.value().layers[static_cast<std::size_t>(i)]);
    }
    auto physics =
        Platform::parsePhysicsSettings(settings.value().physics, layers, Platform::ProjectSettings::fileName);
    if (!physics) {
        return physics.error();
    }
    return std::unique_ptr<GameRuntime>(
        new GameRuntime(config, std::move(settings.value()), physics.value()));
}

GameRuntime::GameRuntime(const RuntimeConfig& config, Platform::ProjectSettings settings,
                         const Platform::PhysicsSettings& physics)
    : settings_(std::move(settings)) {
    registerAllComponentTypes(registry_);
    content_ = std::make_unique<Platform::ContentLibrary>(config.contentFolder, registry_);
    scenes_ = std::make_unique<Platform::JsonSceneSource>(*content_);

    Platform::EngineConfig engineConfig;
    engineConfig.clock = config.clock;
    engineConfig.sceneSource = scenes_.get();
    engineConfig.seed = config.seed;
    engineConfig.contentFolder = config.contentFolder;
    engineConfig.dataFolder = config.dataFolder;
    engineConfig.deterministic = config.deterministic;
    engine_ = std::make_unique<Platform::Engine>(engineConfig);
    Platform::applyProjectSettings(settings_, *engine_, *content_);
    engine_->setStage(Platform::StageSlot::Tweens, &tweens_);
    engine_->setStage(Platform::StageSlot::Animation, &animation_);
    physics_ = std::make_unique<Platform::PhysicsWorld>(physics);
    engine_->setPhysics(physics_.get());
    events_ = std::make_unique<Platform::EventSystem>(*engine_);
}

GameRuntime::~GameRuntime() {
    // Objects go first, while every server they talk to still exists.
    engine_->world().destroyAll();
    engine_->setStage(Platform::StageSlot::Tweens, nullptr);
    engine_->setStage(Platform::StageSlot::Animation, nullptr);
    engine_->setStage(Platform::StageSlot::Render, nullptr);
    renderer_.reset();
    events_.reset();
    engine_->setPhysics(nullptr);
    physics_.reset();
    engine_.reset();
}

Platform::Renderer& GameRuntime::installRenderer(std::unique_ptr<Platform::RenderDevice> device,
                                                 Platform::RendererConfig config) {
    engine_->setStage(Platform::StageSlot::Render, nullptr);
    if (config.imageFolders.empty()) {
        config.imageFolders = Platform::defaultImageFolders(
            config.contentFolder.empty() ? content_->folder() : config.contentFolder);
#ifdef VERKADO_UI_SPRITES_DIR
        config.imageFolders.emplace_back(VERKADO_UI_SPRITES_DIR);
#endif
    }
    renderer_ = std::make_unique<Platform::Renderer>(std::move(device), std::move(config));
    renderer_->addLayer(std::make_unique<Platform::InterfaceRenderLayer>(*renderer_));
    engine_->setStage(Platform::StageSlot::Render, renderer_.get());
    return *renderer_;
}

Platform::Status GameRuntime::loadScene(const std::string& scene) {
    Platform::SceneManager& scenes = engine_->scenes();
    if (auto index = scenes.findInBuildList(scene)) {
        return scenes.loadNow(*index);
    }
    if (scene.ends_with(".json")) {
        return scenes.loadFileNow(scene);
    }
    return Platform::Error{"'" + scene + "' is not a scene: use " + describeSceneChoices(scenes.buildList())};
}

} // namespace App
