#include "simulation/cars/traffic_fixture.h"

#include "foundation/register_components.h"
#include "platform/animation/register_components.h"
#include "platform/content/project_settings.h"
#include "platform/graphics/register_components.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/register_components.h"
#include "progress/register_components.h"
#include "services/register_components.h"
#include "simulation/register_components.h"
#include "sound/register_components.h"

namespace CarsTesting {

TrafficTest::TrafficTest() : registry_(std::make_unique<Platform::ComponentRegistry>()) {
    Platform::registerAnimationComponents(*registry_);
    Platform::registerGraphicsComponents(*registry_);
    Platform::registerPhysicsComponents(*registry_);
    GameHelper::registerFoundationComponents(*registry_);
    Verkado::registerSoundComponents(*registry_);
    Verkado::registerProgressComponents(*registry_);
    Backend::registerServiceComponents(*registry_);
    Verkado::registerSimulationComponents(*registry_);

    const std::string folder = VERKADO_TEST_DIR "/simulation/cars/fixtures";
    content_ = std::make_unique<Platform::ContentLibrary>(folder, *registry_);
    scenes_ = std::make_unique<Platform::JsonSceneSource>(*content_);
    t = std::make_unique<Testing::TestEngine>(scenes_.get());

    auto settings = Platform::loadProjectSettings(folder);
    EXPECT_TRUE(settings) << settings.error().message;
    Platform::applyProjectSettings(settings.value(), t->engine(), *content_);
    auto physics = Platform::parsePhysicsSettings(settings.value().physics, t->engine().layers(),
                                                  Platform::ProjectSettings::fileName);
    EXPECT_TRUE(physics) << physics.error().message;
    physics_ = std::make_unique<Platform::PhysicsWorld>(physics.value());
    t->engine().setPhysics(physics_.get());
    t->engine().setStage(Platform::StageSlot::Tweens, &tweens_);
    t->engine().setStage(Platform::StageSlot::Animation, &animation_);
}

TrafficTest::~TrafficTest() {
    // Objects first, while the servers they talk to still exist.
    t->world().destroyAll();
    t->engine().setStage(Platform::StageSlot::Tweens, nullptr);
    t->engine().setStage(Platform::StageSlot::Animation, nullptr);
    t->engine().setPhysics(nullptr);
    physics_.reset();
    t.reset();
}

void TrafficTest::load(const std::string& scene) {
    const auto index = t->engine().scenes().findInBuildList(scene);
    ASSERT_TRUE(index.has_value()) << scene;
    const Platform::Status status = t->engine().scenes().loadNow(*index);
    ASSERT_TRUE(status.ok()) << status.error().message;
}

void TrafficTest::physicsSteps(int count) {
    t->steps(count, Platform::Time::fixedDeltaTime);
}

Platform::SceneObject& TrafficTest::find(const std::string& path) const {
    Platform::SceneObject* found = t->world().activeScene()->find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

std::vector<Verkado::Cars*> TrafficTest::cars() const {
    return t->world().findAllActive<Verkado::Cars>();
}

Verkado::GameManager& TrafficTest::level() const {
    return component<Verkado::GameManager>("Level");
}

} // namespace CarsTesting
