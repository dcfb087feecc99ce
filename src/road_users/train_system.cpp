/*
 * Alternates a train between a hidden wait and a visible run. StartMoving schedules StartRun,
 * which places and shows the train; onFrame then moves it until ReachedEnd, hides it and, unless
 * it is controlled, schedules the next run. The lights are toggled, not set, so the two
 * ToggleLights calls belonging to a run must stay paired, or the lights would be inverted from
 * then on.
 */
#include "road_users/train_system.h"

#include <glm/geometric.hpp>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "sound/sound_director.h"

namespace Verkado {
namespace {

const std::int32_t crossingLightsToggle = Platform::Animator::stringToHash("Toggle");

} // namespace

void TrainSystem::onFirstFrame() {
    // Past this check the rest of the method dereferences all three without testing them again.
    if (!Train || !StartPoint || !EndPoint) {
        Platform::Log::error("TrainSystem " + object().path() +
                             ": Train, StartPoint and EndPoint must all be set; the train stays idle");
        return;
    }
    if (!m_bIsControlled) {
        StartMoving(RandomSpawnDelay());
    }
    HideTrain();
    if (const Platform::BoxCollider* box = Train->getComponent<Platform::BoxCollider>()) {
        _trainSize = box->size().z;
    }
    const glm::vec3 track = EndPoint->transform().localPosition() - StartPoint->transform().localPosition();
    // Unit length, so a frame's step depends on Speed alone. Coinciding end points give zero
    // instead of NaN. Measured once, so moving the points later does not turn the train.
    m_direction = glm::length(track) > 0.0f ? glm::normalize(track) : glm::vec3(0.0f);
}

void TrainSystem::StartMoving(float delay) {
    IsBusy = true;
    GameHelper::Helper::Instance()->WaitAndDo(
        delay, [this] { StartRun(); }, this);
}

void TrainSystem::StartRun() {
    Platform::SceneObject* train = Train.get();
    // Checked again because the objects may have gone during the delay.
    if (train == nullptr || !StartPoint) {
        return;
    }
    // Placed before it is shown: a kinematic body moved while shown would sweep along the track
    // from where its last run ended, through whatever stands on the crossing.
    train->transform().setLocalPosition(StartPoint->transform().localPosition());
    train->setActive(true);
    trainMoving = true;
    ToggleLights();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnTrainMove();
    }
    if (const Platform::Animator* lights = m_trainLights.get()) {
        const glm::vec3 rear = train->transform().transformPoint({-_trainSize / 2.0f, 0.0f, 0.0f});
        const float distance = glm::distance(lights->transform().position(), rear);
        // Switching off runs on a timer, not on the train's position. A distance of 4.2 at speed
        // 2.1 takes 2 seconds, plus 0.55, so the second toggle comes after 2.55.
        GameHelper::Helper::Instance()->WaitAndDo(
            distance / Speed + LightsAfterRear, [this] { ToggleLights(); }, this);
    }
}

void TrainSystem::onFrame() {
    Platform::SceneObject* train = Train.get();
    if (!trainMoving || train == nullptr || !EndPoint) {
        return;
    }
    const float step = Speed * Platform::Engine::current().time().deltaTime();
    train->transform().setLocalPosition(train->transform().localPosition() + m_direction * step);
    // Tested after the move, so the train is hidden in the same frame in which it arrives.
    if (ReachedEnd(train->transform().localPosition(), EndPoint->transform().localPosition(), m_direction)) {
        // HideTrain clears IsBusy and StartMoving sets it again, so in this order the coming wait
        // counts as busy.
        HideTrain();
        if (!m_bIsControlled) {
            StartMoving(RandomSpawnDelay());
        }
    }
}

void TrainSystem::HideTrain() {
    trainMoving = false;
    if (Platform::SceneObject* train = Train.get()) {
        train->setActive(false);
    }
    IsBusy = false;
}

void TrainSystem::ToggleLights() {
    if (Platform::Animator* lights = m_trainLights.get()) {
        lights->setTrigger(crossingLightsToggle);
    }
}

void TrainSystem::GotHit() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnTrainHit();
    }
}

} // namespace Verkado
