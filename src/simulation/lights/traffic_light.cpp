/*
 * Drives a traffic light from the hold input: a press leads through OnTapDown to TurnGreen, a
 * release through OnUnhold to TurnRed. The Turn methods change the pass flag, the shown state, the
 * animator trigger and, for green and yellow, the sound together. _isGreen tells whether cars may
 * pass, currentState which colour is shown, and taped whether a press is still open. The lanes
 * gathered at the first frame then decide whether a car's lane belongs to this light.
 */
#include "simulation/lights/traffic_light.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/lanes/path.h"
#include "sound/sound_director.h"

namespace Verkado {

using Lights = Constant::Animations;

void TrafficLight::onFirstFrame() {
    // Set before the test below, so that TurnRed finds the light already Red: it then clears
    // _isGreen without setting a trigger.
    currentState = State::Red;
    taped = false;
    s_bCanPlaySound = true;
    if (_isGreen) {
        TurnRed();
    }
    if (!Light) {
        Platform::Log::error("Traffic light " + object().path() +
                             " has no Light animator: its colour is not shown");
    }
    FindPertainingLanes();
}

// Runs once, from onFirstFrame, and appends to the list; a lane that becomes active later is not
// picked up.
void TrafficLight::FindPertainingLanes() {
    const glm::vec3 position = transform().position();
    for (Path* lane : Platform::Engine::current().world().findAllActive<Path>()) {
        if (lane->GetDistanceFromPointToPath(position) <= pertainDistance) {
            m_pertainsToPaths.emplace_back(lane);
            Platform::Log::debug(object().name() + " pertains to " + lane->object().name());
        }
    }
}

// taped lets one press through: further calls do nothing until OnUnhold, or a car passing in
// Yellow, clears it.
void TrafficLight::OnTapDown() {
    if (_takePlayerInput && !taped) {
        taped = true;
        TurnGreen();
    }
}

void TrafficLight::OnUnhold() {
    if (!taped) {
        return;
    }
    taped = false;
    if (_isGreen) {
        // Releasing a green light re-arms the sound for the next hold.
        s_bCanPlaySound = true;
        TurnRed();
    }
}

void TrafficLight::Activate() {
    _takePlayerInput = true;
}

void TrafficLight::Deactivate() {
    if (_isGreen) {
        TurnRed();
    }
    _takePlayerInput = false;
}

void TrafficLight::OnCarPass() {
    // Clearing taped ends the hold early, so the release that follows returns at once in OnUnhold.
    if (taped && currentState == State::Yellow) {
        TurnRed();
        taped = false;
    }
}

bool TrafficLight::IsCarOnTrafficStop(const Cars& car) const {
    return PertainsTo(car.CurrentPath());
}

bool TrafficLight::PertainsTo(const Path* lane) const {
    // The null test comes first because a Ref whose lane is gone also yields null, and would
    // otherwise match a car without a lane.
    return lane != nullptr && std::ranges::any_of(m_pertainsToPaths, [lane](const Platform::Ref<Path>& mine) {
               return mine.get() == lane;
           });
}

void TrafficLight::TurnGreen() {
    _isGreen = true;
    if (currentState != State::Green) {
        if (Light) {
            Light->setTrigger(Lights::Light_Green);
        }
        // One hold that turns many lights green plays the sound once.
        if (s_bCanPlaySound) {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->OnGreenLight();
            }
            s_bCanPlaySound = false;
        }
    }
    currentState = State::Green;
}

void TrafficLight::TurnRed() {
    _isGreen = false;
    if (currentState != State::Red) {
        if (Light) {
            // A trigger set earlier may still be pending; clearing all three keeps it from moving
            // the animator away from red afterwards.
            Light->resetTrigger(Lights::Light_Yellow);
            Light->resetTrigger(Lights::Light_Green);
            Light->resetTrigger(Lights::Light_Red);
            Light->setTrigger(Lights::Light_Red);
        }
    }
    currentState = State::Red;
}

void TrafficLight::TurnYellow() {
    _isGreen = true;
    if (currentState != State::Yellow) {
        if (Light) {
            Light->setTrigger(Lights::Light_Yellow);
        }
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->OnGreenLight();
        }
    }
    currentState = State::Yellow;
}

void TrafficLight::SetAnimationController(Platform::AssetRef<Platform::AnimatorController> controller) {
    if (!Light) {
        return;
    }
    // State and time must be read before the swap, since they describe the old controller's
    // playback. A state of 0 means there is nothing to take up again.
    const std::int32_t state = Light->currentStateHash();
    const float time = Light->normalisedTime();
    Light->setController(std::move(controller));
    if (state != 0) {
        Light->play(state, time);
    }
}

} // namespace Verkado
