#include "simulation/cars/cars.h"

#include "platform/animation/animator.h"
#include "platform/content/field_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "simulation/lanes/path.h"

namespace Verkado {

void Cars::describeFields(Platform::FieldList<Cars>& fields) {
    fields.field("m_carStatus", &Cars::m_carStatus);
}

Path* Cars::CurrentPath() const {
    return _currentPath.get();
}

void Cars::SetCurrentPath(Path* path) {
    _currentPath = Platform::Ref<Path>(path);
}

glm::vec3 Cars::CarFront() const {
    return transform().position() + m_direction * mySize;
}

glm::vec3 Cars::CarBack() const {
    return transform().position() - m_direction * mySize;
}

void Cars::onCreated() {
    if (Platform::SceneObject* marker = object().child(0)) {
        Status = Platform::Ref<Platform::Animator>(marker->getComponent<Platform::Animator>());
    }
    _qr.emplace(object());
    _timer1.emplace(Wait1Time, [this] { _timer2->Reset(); });
    _timer2.emplace(Wait2Time, [this] { _carStatus = CarStatus::Angry; });

    if (Platform::BoxCollider* box = _qr->boxCollider.get()) {
        mySize = 0.02f + box->size().z * 0.5f * transform().localScale().x;
    } else {
        Platform::Log::error("Cars: " + object().path() + " has no box collider; it drives as a point");
    }
}

void Cars::onEnabled() {
    splinePercent = 1.0f;
    SpeedMul = 1.0f;
    Waiting = false;
    CountPoint = true;
    _moving = true;
    _stopForOtherCars = true;
    CrossedRoadEnd = false;
    // A pooled car may have gone back to the pool while held (a wreck frozen in a curve and cleared by a
    // revive): it comes back free, or it would never look ahead again.
    _obstacle = Platform::ObjectRef();
    m_bFreezeInPosition = false;
    m_bWaitingAtCrossWalk = false;
    // Back in play its colliders meet every volume afresh.
    _volumesInside.clear();

    _carStatus = CarStatus::Normal;
    _reachedNearEnd = false;
    CanBeVIP = false;
    if (Platform::SceneObject* marker = m_carStatus.get()) {
        marker->setActive(false);
    }
    _timer1->Reset();

    m_fLevelSpeed = _currentPath.get() != nullptr ? _currentPath->CarSpeed() : LevelSpeedMultiplier * Speed;

    if (Platform::BoxCollider* box = _qr->boxCollider.get()) {
        box->setTrigger(false);
    }
    if (Platform::RigidBody* body = _qr->rigidBody.get()) {
        body->sleep();
        body->clearConstraints();
    }
    if (Path* path = CurrentPath()) {
        m_direction = path->CorrectDirection();
    }
}

// Every way out of the level passes here: back to the pool at the road's end or after a fade, or
// destroyed. The end of its spline switches a car off too, long past its spawn area.
void Cars::onDisabled() {
    if (Path* path = CurrentPath()) {
        path->CarLeftLevel(*this);
    }
}

void Cars::SetCountPoint(bool b, bool bCrossWalk, float fProc) {
    if (fProc != 0.0f) {
        splinePercent = fProc;
        if (const Path* path = CurrentPath()) {
            ComputeSplineDirection(*path);
        }
    }
    CountPoint = b;
    CheckForCrossWalk = bCrossWalk;
}

void Cars::onPhysicsStep() {
    if (CountPoint) {
        SearchInFront();
    } else if (CheckForCrossWalk) {
        SearchForCrossWalks();
    }
    SpeedManagement(CurrentPath());
    // The end of the spline switched the car off: the body rolls on with its last velocity.
    if (!enabled()) {
        return;
    }
    if (_carStatus == CarStatus::Damaged || _carStatus == CarStatus::Dead) {
        return;
    }
    if (Platform::RigidBody* body = _qr->rigidBody.get()) {
        body->setVelocity(m_direction * m_fLevelSpeed * SpeedMul);
        TurnTowardsTravel(*body);
    }
}

void Cars::SetObstacleInCurve(Cars* car) {
    if (car == nullptr) {
        return;
    }
    m_bFreezeInPosition = true;
    HoldOn(car->object(), CarFront());
    Platform::Log::debug("Set obstacle " + car->object().name() + " for " + object().name());
}

bool Cars::ReleaseObstacle(Cars* car) {
    if (!m_bFreezeInPosition || car == nullptr || _obstacle.get() != &car->object()) {
        return false;
    }
    m_bWaitingAtCrossWalk = false;
    _moving = true;
    Platform::Log::debug("Release occupant " + car->object().name() + " for " + object().name());
    m_bFreezeInPosition = false;
    _obstacle = Platform::ObjectRef();
    return true;
}

void Cars::TurnOff() {
    if (Platform::BoxCollider* box = _qr ? _qr->boxCollider.get() : nullptr) {
        box->setEnabled(false);
    }
    setEnabled(false);
}

} // namespace Verkado
