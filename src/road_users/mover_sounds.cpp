/*
 * Plays a clip when the vehicle it listens to starts or is hit, subscribing in onEnabled and
 * unsubscribing in onDisabled.
 */
#include "road_users/mover_sounds.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "road_users/straight_moving_vehicles.h"
#include "sound/sound_director.h"

namespace Verkado {
namespace {

void Play(const Platform::AudioClipPtr& clip) {
    if (clip) {
        (void)SoundManager::PlaySound(clip); // a one-shot: its voice id is not needed
    }
}

} // namespace

void MoverSounds::onEnabled() {
    StraightMovingVehicles* vehicle = m_vehicle.get();
    if (vehicle == nullptr) {
        Platform::Log::error("MoverSounds " + object().path() + ": m_vehicle is not set; it stays silent");
        return;
    }
    // Remembered so that onDisabled unsubscribes from this same vehicle even if m_vehicle is set
    // to another in between.
    m_listenedTo = m_vehicle;
    // The clip is read when the event comes, so one set later is used; an empty one plays nothing.
    m_startSubscription = vehicle->OnStartMoving.subscribe([this] { Play(OnStartMovingClip); });
    m_hitSubscription = vehicle->OnHit.subscribe([this] { Play(OnHitClip); });
}

void MoverSounds::onDisabled() {
    if (StraightMovingVehicles* vehicle = m_listenedTo.get()) {
        vehicle->OnStartMoving.unsubscribe(m_startSubscription);
        vehicle->OnHit.unsubscribe(m_hitSubscription);
    }
    m_listenedTo = {};
}

} // namespace Verkado
