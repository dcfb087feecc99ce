#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"
#include "sound/sound_director.h"

namespace Verkado {
namespace {

using Tags = Constant::Tags;

} // namespace

bool Cars::FirstColliderEntered(const Platform::Collider& volume) {
    for (VolumeInside& inside : _volumesInside) {
        if (inside.volume.get() == &volume) {
            return ++inside.colliders == 1;
        }
    }
    _volumesInside.push_back({Platform::Ref<Platform::Collider>(&volume), 1});
    return true;
}

// A volume left that is not on the list (it was cleared when the car was enabled again) counts as
// the last collider out.
bool Cars::LastColliderLeft(const Platform::Collider& volume) {
    const auto inside = std::ranges::find_if(
        _volumesInside, [&volume](const VolumeInside& entry) { return entry.volume.get() == &volume; });
    if (inside == _volumesInside.end()) {
        return true;
    }
    if (--inside->colliders > 0) {
        return false;
    }
    _volumesInside.erase(inside);
    return true;
}

// Volumes a car enters: its destination and the level's key, both for counting cars only.
void Cars::onTriggerEntered(Platform::Collider& other) {
    if (!FirstColliderEntered(other)) {
        return;
    }
    const Platform::SceneObject& volume = other.object();
    if (volume.compareTag(Tags::TickState)) {
        if (CountPoint) {
            ReachNearEnd();
        }
    } else if (volume.compareTag(Tags::Key)) {
        if (CountPoint) {
            CollectKey();
        }
    }
}

// Volumes a car leaves, tested in this order; the first tag that matches decides.
void Cars::onTriggerLeft(Platform::Collider& other) {
    if (!LastColliderLeft(other)) {
        return;
    }
    const Platform::SceneObject& volume = other.object();
    SoundManager* sound = SoundManager::Instance();
    if (volume.compareTag(Tags::RoadEnd)) {
        // The first road end a car leaves is its lane's start; the second is its way out of the level.
        if (!CrossedRoadEnd) {
            CrossedRoadEnd = true;
            if (sound != nullptr) {
                sound->OnCarEnter(CountPoint);
            }
            return;
        }
        // A counting car gave its lane's place back when it reached its destination.
        if (Path* path = CurrentPath(); path != nullptr && !CountPoint) {
            path->CarDespawned();
        }
        if (GameManager* manager = GameManager::Instance()) {
            manager->DestroyCar(*this);
        }
    } else if (volume.compareTag(Tags::TrafficLightLeave)) {
        m_bWaitingAtCrossWalk = false;
        Waiting = false;
        if (sound != nullptr) {
            sound->OnCarPassedTrafficLight();
        }
    } else if (volume.compareTag(Tags::TrafficLightCenter)) {
        if (TrafficLight* light = volume.getComponentInParent<TrafficLight>()) {
            light->OnCarPass();
        }
        if (sound != nullptr) {
            sound->OnCarWhitePass();
        }
    } else if (volume.compareTag(Tags::CrossWalkLeave)) {
        m_bWaitingAtCrossWalk = false;
        Waiting = false;
    } else if (volume.compareTag(Tags::LaneFullChecker)) {
        if (Path* path = CurrentPath()) {
            path->SetIsFree(true);
        }
    }
}

} // namespace Verkado
