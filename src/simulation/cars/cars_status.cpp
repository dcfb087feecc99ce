/*
 * Drives a car's status from what befalls it, and tells the game manager, sound, effects and
 * floating marker about each change. A collision turns any car that is not yet a wreck into
 * Damaged, a tap turns Damaged into Dead and starts the fade, and the end of the fade frees the
 * lane's place and hands the car to the manager. Reaching the destination is a separate path that
 * leaves the status alone. Each frame the marker is turned to the camera, and late in the frame a
 * wreck is set upright.
 */
#include <bit>
#include <cstdint>
#include <memory>

#include "foundation/helper.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/same_bits.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "road_users/extra_vehicle.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"
#include "simulation/hud/effects_manager.h"
#include "simulation/lanes/path.h"
#include "sound/sound_director.h"

namespace Verkado {
namespace {

using Tags = Constant::Tags;
using MarkerAnimations = Constant::Animations::CarStatus;

constexpr Platform::Color fadedOut{1.0f, 1.0f, 1.0f, 0.0f};

// The main camera, looked up at most once per frame for all cars together.
Platform::Camera* mainCamera() {
    // These statics are shared by all cars. A changed world serial forces a new look-up even while
    // the old camera is still held. In the same world a look-up happens only while nothing is
    // cached: if frame 50 has no camera, the first car searches, the rest get null at once, and
    // frame 51 tries again.
    static Platform::Ref<Platform::Camera> cached;
    static std::int64_t lookedUpInFrame = -1;
    static std::uint64_t lookedUpInWorld = 0;
    Platform::Engine& engine = Platform::Engine::current();
    const std::uint64_t world = Platform::World::current().serial();
    if (lookedUpInWorld != world || (!cached && lookedUpInFrame != engine.time().frameCount())) {
        cached = Platform::Ref<Platform::Camera>(Platform::Camera::main());
        lookedUpInFrame = engine.time().frameCount();
        lookedUpInWorld = world;
    }
    return cached.get();
}

// The layer number of a one-layer mask: its highest set bit, -1 for none.
int layerOfMask(Platform::LayerMask mask) {
    // Bit 8 alone is 256, whose bit width is 9, so the layer is 8. A mask of several layers yields
    // only the highest.
    return mask.bits == 0 ? -1 : std::bit_width(mask.bits) - 1;
}

} // namespace

void Cars::onFrame() {
    FaceMainCamera();
}

void Cars::onLateFrame() {
    KeepUpright();
}

void Cars::FaceMainCamera() {
    Platform::SceneObject* marker = m_carStatus.get();
    if (marker == nullptr || !marker->activeInHierarchy()) {
        return;
    }
    if (const Platform::Camera* camera = mainCamera()) {
        Platform::Transform& placement = marker->transform();
        const glm::vec3 target = camera->transform().position();
        // The same placement (its serial as the last turn left it) facing the same point would turn to
        // the rotation it has: most frames of a waiting car, and every frame between physics steps.
        if (_faced && _facedSerial == placement.changeSerial() && Platform::sameBits(target, _facedTarget)) {
            return;
        }
        placement.lookAt(target);
        _faced = true;
        // Read after lookAt: the turn itself may change the serial, and an earlier value would
        // then never match on the next frame.
        _facedSerial = placement.changeSerial();
        _facedTarget = target;
    }
}

// A wreck keeps only its heading, whatever the physics does to it.
void Cars::KeepUpright() {
    if (_carStatus != CarStatus::Damaged && _carStatus != CarStatus::Dead) {
        return;
    }
    Platform::RigidBody* body = _qr->rigidBody.get();
    const glm::quat current = body ? body->rotation() : transform().rotation();
    // Angles of (20, 135, -40) become (0, 135, 0). The result goes back to whichever of body or
    // transform the rotation was read from.
    const glm::quat upright =
        Platform::Transform::fromEuler({0.0f, Platform::Transform::toEuler(current).y, 0.0f});
    if (body != nullptr) {
        body->setRotation(upright);
    } else {
        transform().setRotation(upright);
    }
}

void Cars::ShowStatusMarker() {
    if (Platform::SceneObject* marker = m_carStatus.get()) {
        marker->setActive(true);
    }
}

void Cars::CollectKey() {
    const GameManager* manager = GameManager::Instance();
    if (CarFactory* factory = manager ? manager->m_carFactory.get() : nullptr) {
        factory->OnKeyCollected();
    }
}

void Cars::ReachNearEnd() {
    // Overlapping destination volumes: only the first counts.
    if (_reachedNearEnd) {
        return;
    }
    // Set before the status is tested, so a wreck entering the volume uses up its arrival too,
    // although it then returns without counting as finished.
    _reachedNearEnd = true;
    // A VIP car also finishes below, but its marker gets no tick.
    if (_carStatus == CarStatus::Normal) {
        ShowStatusMarker();
        if (Platform::Animator* marker = Status.get()) {
            marker->setTrigger(MarkerAnimations::Tick);
        }
    }
    if (_carStatus != CarStatus::Normal && _carStatus != CarStatus::VIP) {
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnCarFinish(*this);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnCarReachedEnd();
    }
    if (EffectsManager* effects = EffectsManager::Instance(); effects != nullptr && IsCountPoint()) {
        effects->CreateHomePop(transform().position());
    }
    // A counting car frees its lane's place here; onTriggerLeft skips that step for it at the road
    // end, which keeps the car from being counted out twice on that route.
    if (Path* path = CurrentPath()) {
        path->CarDespawned();
    }
}

void Cars::onCollision(const Platform::Collision& collision) {
    if (collision.object == nullptr) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    // Touching the road is no crash. The layers are compared as numbers, so RoadMask is expected
    // to hold a single layer; without a manager this test is skipped.
    if (manager != nullptr && collision.object->layer() == layerOfMask(manager->RoadMask)) {
        return;
    }
    // A wreck, or a car already fading out, crashes only once.
    if (_carStatus == CarStatus::Damaged || _carStatus == CarStatus::Dead) {
        return;
    }
    Crash(collision);
}

// Expects a collision with an object, and a car that is not already a wreck; onCollision checks
// both before calling.
void Cars::Crash(const Platform::Collision& collision) {
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr) {
        // Must come before _carStatus is overwritten below, or the VIP's loss would go unreported.
        // A VIP crash is reported as an ordinary hit as well.
        if (_carStatus == CarStatus::VIP) {
            manager->VIPCrashed();
        }
        manager->OnCarHit();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnCarCrash();
    }
    ShowStatusMarker();
    if (Platform::Animator* marker = Status.get()) {
        marker->play(MarkerAnimations::Crashed_Start);
    }
    _carStatus = CarStatus::Damaged;
    _moving = false;

    // A small push away from what it hit, at the contact point, so the wreck turns as it is struck.
    if (Platform::RigidBody* body = _qr->rigidBody.get(); body != nullptr && !collision.contacts.empty()) {
        const Platform::ContactPoint& contact = collision.contacts.front();
        body->addImpulseAtPosition(contact.normal * OnHitTorque, contact.point);
    }
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->CreateCrash(*this, collision.contacts.empty() ? transform().position()
                                                               : collision.contacts.front().point);
    }

    if (collision.object->compareTag(Tags::ExtraVehicle)) {
        // The search includes parents because the collider that was struck may sit on a child of
        // the vehicle.
        if (ExtraVehicle* vehicle = collision.object->getComponentInParent<ExtraVehicle>()) {
            vehicle->GotHit();
        }
    }
}

void Cars::TapDown() {
    if (_carStatus != CarStatus::Damaged) {
        return;
    }
    StartFading();
    // Dead fails the test above, so further taps cannot start a second fade and a second
    // DestroyCar.
    _carStatus = CarStatus::Dead;
}

void Cars::StartFading() {
    if (Platform::BoxCollider* box = _qr->boxCollider.get()) {
        // As a trigger, the box no longer blocks other cars while the wreck fades.
        box->setTrigger(true);
    }
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->CreatePulse(transform().position(), false);
    }
    ShowStatusMarker();
    if (Platform::Animator* marker = Status.get()) {
        marker->play(MarkerAnimations::Crashed_Start);
    }

    Platform::MeshRenderer* renderer = _qr->meshRenderer.get();
    // Taken before the fade begins, while the renderer still has its own material; the shared
    // pointer keeps it alive until the callback puts it back.
    std::shared_ptr<Platform::Material> body = renderer ? renderer->sharedMaterial() : nullptr;
    // Runs after FadeOutTime, when the car or renderer may be gone, so both are held as Refs and
    // tested again instead of being captured as raw pointers.
    auto finish = [car = Platform::Ref<Cars>(this),
                   renderer = Platform::Ref<Platform::MeshRenderer>(renderer), body] {
        Cars* self = car.get();
        if (self == nullptr) {
            return;
        }
        // The fade drew with a copy of the body material: the pooled car comes back with its own.
        if (Platform::MeshRenderer* faded = renderer.get(); faded != nullptr && body != nullptr) {
            faded->setSharedMaterial(body);
        }
        if (Path* path = self->CurrentPath()) {
            path->CarDespawned();
        }
        if (GameManager* manager = GameManager::Instance()) {
            manager->DestroyCar(*self);
        }
    };
    // A material can only have come from a renderer, so the renderer is not null in this branch.
    if (body != nullptr) {
        GameHelper::Helper::ChangeMeshColor(*renderer, fadedOut, FadeOutTime, std::move(finish));
    } else {
        // Nothing to fade: the wreck still leaves after the fade's time.
        GameHelper::Helper::Instance()->WaitAndDo(FadeOutTime, std::move(finish), this);
    }
}

// VIP status changes two later outcomes: ReachNearEnd leaves out the tick, and Crash also calls
// VIPCrashed. A car without a marker keeps the status it had.
void Cars::SetVIP() {
    if (!Status) {
        Platform::Log::error("'Status' Null therefore setting carStatus to Normal");
        return;
    }
    _carStatus = CarStatus::VIP;
}

} // namespace Verkado
