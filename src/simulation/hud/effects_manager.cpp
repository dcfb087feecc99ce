/*
 * Shows the level's short effects in three ways: pulses are pooled objects that return to the pool
 * by themselves, sparks, smoke and the home pop are bursts handed to the renderer's particles, and
 * a crash also shakes the camera and tints the car. The burst settings are shared constants, so a
 * call supplies just the place. Each part checks for what it needs, so without a renderer or main
 * camera the rest of a crash still plays.
 */
#include "simulation/hud/effects_manager.h"

#include <algorithm>
#include <cmath>

#include "foundation/camera_shake.h"
#include "platform/animation/object_pool.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particles.h"
#include "platform/graphics/renderer.h"
#include "simulation/cars/cars.h"

namespace Verkado {
namespace {

const Platform::ParticleBurst sparks{.sprite = "glow",
                                     .count = 28,
                                     .speed = 1.3f,
                                     .rise = 0.3f,
                                     .gravity = 3.0f,
                                     .drag = 2.5f,
                                     .lifetime = 0.35f,
                                     .startSize = 0.045f,
                                     .endSize = 0.008f,
                                     .startColour = {1.0f, 0.93f, 0.55f, 1.0f},
                                     .endColour = {1.0f, 0.45f, 0.1f, 0.0f}};
const Platform::ParticleBurst smoke{.sprite = "glow",
                                    .count = 7,
                                    .speed = 0.12f,
                                    .rise = 0.12f,
                                    .drag = 1.5f,
                                    .lifetime = 0.9f,
                                    .startSize = 0.06f,
                                    .endSize = 0.2f,
                                    .startColour = {0.45f, 0.45f, 0.47f, 0.8f},
                                    .endColour = {0.7f, 0.7f, 0.72f, 0.0f}};
const Platform::ParticleBurst homePop{.sprite = "glow",
                                      .count = 14,
                                      .speed = 0.5f,
                                      .rise = 0.2f,
                                      .gravity = 1.0f,
                                      .drag = 3.0f,
                                      .lifetime = 0.45f,
                                      .startSize = 0.05f,
                                      .endSize = 0.015f,
                                      .startColour = {0.55f, 1.0f, 0.55f, 1.0f},
                                      .endColour = {0.2f, 0.85f, 0.35f, 0.0f}};
// Shares of the screen the pop keeps from its sides and from its top, where the HUD is.
constexpr float PopMargin = 0.06f;
// Larger than PopMargin, as the HUD takes more room at the top than the plain margin leaves.
constexpr float PopBelowHud = 0.16f;
constexpr float ShakeSeconds = 0.3f;
constexpr float ShakeAmplitude = 0.025f; // world units, about 2 % of the view's width
// The wreck's paint, scorched: a white car turns a smoky grey, a black one stays dark.
constexpr Platform::Color WreckTint{0.55f, 0.5f, 0.47f, 1.0f};

} // namespace

void EffectsManager::CreatePulse(const glm::vec3& position, bool positive) {
    const Platform::TemplateRef& source = positive ? PulseGreen : PulseRed;
    Platform::ObjectPool& pool = Platform::ObjectPool::current();
    const glm::vec3 onTheRoad(position.x, position.y + PulseHeight, position.z);
    Platform::SceneObject* pulse =
        pool.spawn(source, onTheRoad, Platform::Transform::fromEuler({-90.0f, 0.0f, 0.0f}));
    // The spawn can yield nothing, and then there is nothing to return. Otherwise the despawn is
    // scheduled here, so callers need not keep track of the pulse.
    if (pulse != nullptr) {
        pool.despawn(*pulse, PulseSeconds);
    }
}

void EffectsManager::CreateHomePop(const glm::vec3& position) {
    // The cast gives null when the render stage is empty or holds another kind of stage, and the
    // pop is then skipped.
    auto* renderer =
        dynamic_cast<Platform::Renderer*>(Platform::Engine::current().stage(Platform::StageSlot::Render));
    const Platform::Camera* camera = Platform::Camera::main();
    if (renderer == nullptr || camera == nullptr) {
        return;
    }
    const Platform::Screen& screen = Platform::Engine::current().screen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    const glm::vec3 seen = camera->worldToScreenPoint(position);
    // Screen y grows upwards here, so the HUD's share comes off the upper bound. On a 1000 by 2000
    // screen x stays within 60 to 940 and y within 120 to 1680.
    const glm::vec2 inside{std::clamp(seen.x, width * PopMargin, width * (1.0f - PopMargin)),
                           std::clamp(seen.y, height * PopMargin, height * (1.0f - PopBelowHud))};
    // Back from the screen onto the car's height.
    const Platform::Ray ray = camera->screenPointToRay(inside);
    // A ray nearly level with the ground hardly changes height, so the division below would give a
    // huge or infinite distance.
    if (std::abs(ray.direction.y) < 1e-4f) {
        return;
    }
    // Distance along the ray to the height of the car: from y 10 with direction y -0.5 down to y 0
    // it is (0 - 10) / -0.5 = 20. A negative result lies behind the ray's origin and draws
    // nothing.
    const float along = (position.y - ray.origin.y) / ray.direction.y;
    if (along > 0.0f) {
        renderer->particles().burst(homePop, ray.origin + ray.direction * along);
    }
}

void EffectsManager::CreateCrash(Cars& car, const glm::vec3& contact) {
    if (auto* renderer = dynamic_cast<Platform::Renderer*>(
            Platform::Engine::current().stage(Platform::StageSlot::Render))) {
        renderer->particles().burst(sparks, contact);
        renderer->particles().burst(smoke, contact);
    }
    if (Platform::Camera* camera = Platform::Camera::main()) {
        if (auto* shake = camera->getComponent<GameHelper::CameraShake>()) {
            shake->Shake(ShakeSeconds, ShakeAmplitude);
        }
    }
    if (auto* body = car.getComponent<Platform::MeshRenderer>(); body != nullptr && body->sharedMaterial()) {
        Platform::Material& paint = *body->material();
        // The tint multiplies the colour already there, so a second call on the same paint darkens
        // it further. Its alpha of 1 leaves the opacity unchanged.
        paint.color = paint.color * WreckTint;
    }
}

} // namespace Verkado
