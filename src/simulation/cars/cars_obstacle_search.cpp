#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "simulation/cars/cars.h"
#include "simulation/constant.h"
#include "simulation/game_manager.h"
#include "simulation/lanes/cross_walk.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"

namespace Verkado {
namespace {

using Tags = Constant::Tags;

Cars* carOf(const Platform::SceneObject& o) {
    return o.getComponent<Cars>();
}

// The car whose collider o is, when that car waits: what a car that stops for others queues behind.
const Cars* waitingCarOf(const Platform::SceneObject& o) {
    const Cars* car = o.compareTag(Tags::Vehicle) ? carOf(o) : nullptr;
    return car != nullptr && car->IsWaiting() ? car : nullptr;
}

// The light whose stop collider o is: the collider sits on a child of the light's object.
TrafficLight* lightOf(const Platform::SceneObject& o) {
    const Platform::SceneObject* parent = o.parent();
    return parent != nullptr && parent->compareTag(Tags::TrafficLight) ? parent->getComponent<TrafficLight>()
                                                                       : nullptr;
}

bool isStopColliderOfLight(const Platform::SceneObject& o) {
    return o.parent() != nullptr && o.parent()->compareTag(Tags::TrafficLight);
}

// The crossing of a collider tagged "CrossWalk"; a collider without one is an authoring fault.
CrossWalk* crossWalkOf(const Platform::SceneObject& o) {
    CrossWalk* crossWalk = o.getComponent<CrossWalk>();
    if (crossWalk == nullptr) {
        Platform::Log::error("Crosswalk not properly configured!");
    }
    return crossWalk;
}

glm::vec3 stopPositionOf(const TrafficLight& light) {
    if (const Platform::SceneObject* marker = light.StopPosition.get()) {
        return marker->transform().position();
    }
    Platform::Log::error("TrafficLight " + light.object().path() +
                         " has no StopPosition; cars stop at the light itself");
    return light.transform().position();
}

// The manager's masks named, together (one look-up of the manager for all of them).
template <class... Masks> Platform::LayerMask maskOf(Masks... masks) {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? ((manager->*masks) | ...) : Platform::LayerMask{};
}

} // namespace

glm::vec3 Cars::SidePoint() const {
    return transform().transformPoint({mySize, 0.0f, 0.0f});
}

void Cars::CastAhead(float distance, Platform::LayerMask searchMask) {
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::current();
    if (world == nullptr) {
        _cast.forget();
        return;
    }
    const Platform::LayerMask mask = Platform::LayerMask::ofLayer(object().layer()) | searchMask;
    world->sphereCastAll(CarFront(), ObstacleSearchCircleRadius, m_direction, distance, mask, _cast);
}

void Cars::HoldOn(const Platform::SceneObject& obstacle, const glm::vec3& stopPoint) {
    _obstacle = Platform::ObjectRef(&obstacle);
    StopPosition = stopPoint;
    StartWaiting();
    m_fPreviousStopDist = std::numeric_limits<float>::max();
    _moving = false;
}

void Cars::Release() {
    if (!_moving) {
        m_bWaitingAtCrossWalk = false;
        _moving = true;
    }
    _obstacle = Platform::ObjectRef();
}

void Cars::StartWaiting() {
    if (!Waiting) {
        _timer1->Reset();
        _timer2->Reset();
        Waiting = true;
    }
}

glm::vec3 Cars::GetCorrectStopLoc(const Cars& carAhead) const {
    const glm::vec3 back = carAhead.CarBack();
    // Already this close behind it: stop where the car is.
    if (glm::distance(CarFront(), back) <= DistanceBetweenCars) {
        return CarFront();
    }
    const Path* path = CurrentPath();
    return path != nullptr ? path->GetPointDistanceAway(back, DistanceBetweenCars) : CarFront();
}

bool Cars::ObstacleStillHolds(const Platform::SceneObject& obstacle, bool withTrafficLights) const {
    const glm::vec3 position = transform().position();
    if (obstacle.compareTag(Tags::Vehicle)) {
        return true;
    }
    if (withTrafficLights) {
        if (const TrafficLight* light = lightOf(obstacle);
            light != nullptr && !light->isGreen() &&
            glm::distance(position, light->transform().position()) > MinTrafficLightDis) {
            return true;
        }
    }
    // Measured as when the car was stopped: a car waiting at its stop point stands closer than that to
    // the point itself, so measuring from there would release every waiting car at once.
    if (obstacle.compareTag(Tags::CrossWalk)) {
        if (const CrossWalk* crossWalk = crossWalkOf(obstacle);
            crossWalk != nullptr && crossWalk->HasPedestrians() &&
            glm::distance(SidePoint(), crossWalk->transform().position()) > MinTrafficLightDis) {
            return true;
        }
    }
    return false;
}

bool Cars::RecheckObstacle(bool withTrafficLights) {
    const Platform::SceneObject* obstacle = _obstacle.get();
    if (obstacle == nullptr) {
        return false;
    }
    // Only the obstacle's own hit matters; out of reach, it no longer holds the car.
    const bool inReach = std::ranges::any_of(
        _cast.hits(), [obstacle](const Platform::SphereCastHit& hit) { return hit.object == obstacle; });
    if (!inReach || !ObstacleStillHolds(*obstacle, withTrafficLights)) {
        Release();
    }
    return true;
}

void Cars::SearchInFront() {
    // The curve trigger holds this car until the car ahead of it leaves the curve.
    if (m_bFreezeInPosition) {
        return;
    }
    CastAhead(FrontSearchDistance,
              maskOf(&GameManager::TrafficLightMask, &GameManager::CrossWalkMask, &GameManager::CurveMask));

    if (RecheckObstacle(true)) {
        return;
    }

    for (const Platform::SphereCastHit& hit : _cast.hits()) {
        const Platform::SceneObject& o = *hit.object;
        if (&o == &object()) {
            continue;
        }
        if (const Cars* carAhead = _stopForOtherCars ? waitingCarOf(o) : nullptr) {
            // A car queued at a crosswalk holds only cars that watch crosswalks themselves.
            if (carAhead->m_bWaitingAtCrossWalk && !CheckForCrossWalk) {
                return;
            }
            HoldOn(o, GetCorrectStopLoc(*carAhead));
            m_bWaitingAtCrossWalk = carAhead->m_bWaitingAtCrossWalk;
            return;
        }
        if (isStopColliderOfLight(o)) {
            const TrafficLight* light = lightOf(o);
            if (light != nullptr && light->IsCarOnTrafficStop(*this) && !light->isGreen() &&
                glm::distance(SidePoint(), light->transform().position()) > MinTrafficLightDis) {
                HoldOn(o, stopPositionOf(*light));
                return;
            }
            continue;
        }
        if (CheckForCrossWalk && o.compareTag(Tags::CrossWalk)) {
            const CrossWalk* crossWalk = crossWalkOf(o);
            if (crossWalk != nullptr && crossWalk->HasPedestrians() &&
                glm::distance(SidePoint(), crossWalk->transform().position()) > MinTrafficLightDis) {
                HoldOn(o, crossWalk->GetClosestStopPositions(transform().position()));
                return;
            }
        }
    }
    Release();
}

void Cars::SearchForCrossWalks() {
    CastAhead(CrossWalkSearchDistance, maskOf(&GameManager::CrossWalkMask));

    if (RecheckObstacle(false)) {
        return;
    }

    for (const Platform::SphereCastHit& hit : _cast.hits()) {
        const Platform::SceneObject& o = *hit.object;
        if (&o == &object()) {
            continue;
        }
        if (const Cars* carAhead = _stopForOtherCars ? waitingCarOf(o) : nullptr) {
            _obstacle = Platform::ObjectRef(&o);
            m_bWaitingAtCrossWalk = true;
            if (_moving) {
                HoldOn(o, GetCorrectStopLoc(*carAhead));
            }
            return;
        }
        if (o.compareTag(Tags::CrossWalk)) {
            const CrossWalk* crossWalk = crossWalkOf(o);
            if (crossWalk != nullptr && crossWalk->HasPedestrians() &&
                glm::distance(SidePoint(), crossWalk->transform().position()) > MinTrafficLightDis) {
                _obstacle = Platform::ObjectRef(&o);
                m_bWaitingAtCrossWalk = true;
                if (_moving) {
                    HoldOn(o, crossWalk->GetClosestStopPositions(transform().position()));
                }
                return;
            }
        }
    }
    Release();
}

} // namespace Verkado
