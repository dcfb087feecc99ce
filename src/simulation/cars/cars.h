#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "foundation/quick_reference.h"
#include "foundation/utility_methods.h"
#include "platform/animation/spline.h"
#include "platform/core/component.h"
#include "platform/core/refs.h"
#include "platform/physics/physics_world.h"
#include "simulation/cars/car_status.h"

namespace Platform {
template <class T> class FieldList;
class Animator;
class Collider;
class RigidBody;
} // namespace Platform

namespace Verkado {

class Path;

// The component of every road car, pooled and reused; one class serves all car models.
//
// Driving: every physics step the car looks ahead for what holds it (a waiting car, a red light of its
// lane, a crosswalk with pedestrians), steers along its lane, eases its speed towards a stop point or
// back to full speed, and sets its body's velocity. Counting cars look for all of these, cars that
// only watch crosswalks look for crosswalks and cars queued there, other cars look for nothing.
//
// Status and crashes: the car scores when it reaches its lane's "NearEnd" volume, crashes on any solid
// contact off the road (the first crash ends the level), and fades out when a revive clears it.
class Cars final : public Platform::Component {
public:
    // Driving, in world units and seconds at our scale (a car is about 0.1 units long).
    static constexpr float Speed = 0.67499995f;
    static constexpr float AcceraltionDamp = 5.4f;
    static constexpr float TurnDamp = 12.0f;
    static constexpr float SplinePrecision = 0.25f; // percent of the lane per reached waypoint
    static constexpr float WaypointPrecision = 0.075f;
    static constexpr float MinTrafficLightDis = 0.125f; // this close to a red light or crosswalk: go on
    static constexpr float DistanceBetweenCars = 0.04f;
    static constexpr float ObstacleSearchCircleRadius = 0.0075f;
    // Status and crashes.
    static constexpr float OnHitTorque = 0.025f;
    static constexpr float FadeOutTime = 0.5f;
    static constexpr float Wait1Time = 10.0f;
    static constexpr float Wait2Time = 9.9f;

    // The level's speed factor for every car; the level controller sets it from the level data.
    static inline float LevelSpeedMultiplier = 1.85f;

    static void describeFields(Platform::FieldList<Cars>& fields);

    // The status marker floating over the car: its first child, authored.
    Platform::ObjectRef m_carStatus;
    // Unit direction of travel.
    glm::vec3 m_direction{0.0f, 0.0f, 1.0f};
    // Waits at a crosswalk, or behind a car that does.
    bool m_bWaitingAtCrossWalk = false;
    // The main car: set by the level controller after activation.
    bool CanBeVIP = false;

    Path* CurrentPath() const;
    // The level controller sets the lane before it enables the car.
    void SetCurrentPath(Path* path);
    bool Moving() const { return _moving; }
    bool StopForOtherCars() const { return _stopForOtherCars; }
    void ToggleStopForOtherCars(bool val) { _stopForOtherCars = val; }
    CarStatus CurrentCarStatus() const { return _carStatus; }
    bool IsWaiting() const { return Waiting; }
    bool IsCountPoint() const { return CountPoint; }

    // Points on the way of travel, half the car's length plus 0.02 ahead of and behind its centre: its
    // searches start at its front, and a car queued behind it stops short of its back.
    glm::vec3 CarFront() const;
    glm::vec3 CarBack() const;

    // Right after creation: whether the car counts and watches crosswalks, and where on its lane it
    // starts (percent; 0 keeps the start of the lane).
    void SetCountPoint(bool b, bool bCrossWalk, float fProc);
    // The curve trigger freezes this car behind car (it stops at once) and later releases it.
    void SetObstacleInCurve(Cars* car);
    bool ReleaseObstacle(Cars* car);
    bool IsFrozenInCurve() const { return m_bFreezeInPosition; }
    // Disables the box collider and the car component.
    void TurnOff();
    // The revive clears a crashed car: it fades out and goes back to the pool.
    void TapDown();
    // A main car that must not crash, when it has a status marker.
    void SetVIP();

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onLateFrame() override;
    void onTriggerEntered(Platform::Collider& other) override;
    void onTriggerLeft(Platform::Collider& other) override;
    void onCollision(const Platform::Collision& collision) override;

private:
    // How far the sphere casts reach ahead of the car's front.
    static constexpr float FrontSearchDistance = 0.0625f;
    static constexpr float CrossWalkSearchDistance = 0.2f;

    // Obstacle search (cars_obstacle_search.cpp).
    void SearchInFront();
    void SearchForCrossWalks();
    // With an obstacle set: keeps the car held while the obstacle still holds it, else releases it.
    // False when no obstacle is set and the search goes on.
    bool RecheckObstacle(bool withTrafficLights);
    bool ObstacleStillHolds(const Platform::SceneObject& obstacle, bool withTrafficLights) const;
    void CastAhead(float distance, Platform::LayerMask searchMask);
    void HoldOn(const Platform::SceneObject& obstacle, const glm::vec3& stopPoint);
    void Release();
    void StartWaiting();
    glm::vec3 GetCorrectStopLoc(const Cars& carAhead) const;
    // The point at local (mySize, 0, 0): the side point from which lights and crosswalks are measured.
    glm::vec3 SidePoint() const;

    // Driving (cars_driving.cpp).
    // Each step resolves the car's lane and body once and hands them on.
    void SpeedManagement(Path* path);
    void ComputeSplineDirection(const Path& path);
    void TurnTowardsTravel(Platform::RigidBody& body);

    // A car with several colliders hears a volume once per collider: it acts when the first of them
    // enters and when the last leaves (cars_triggers.cpp).
    bool FirstColliderEntered(const Platform::Collider& volume);
    bool LastColliderLeft(const Platform::Collider& volume);

    // Status and crashes (cars_status.cpp; the trigger volumes are told apart in cars_triggers.cpp).
    void ReachNearEnd();
    void CollectKey();
    void Crash(const Platform::Collision& collision);
    void StartFading();
    void ShowStatusMarker();
    void FaceMainCamera();
    void KeepUpright();

    // Driving state.
    float m_fLevelSpeed = 0.0f;
    Platform::Ref<Path> _currentPath;
    bool _moving = true;
    bool _stopForOtherCars = true;
    std::optional<GameHelper::QuickReference> _qr;
    float splinePercent = 1.0f;
    Platform::SplineCursor waypoint_; // the lane's point at splinePercent
    float SpeedMul = 1.0f;
    float mySize = 0.02f;
    glm::vec3 StopPosition{0.0f};
    bool Waiting = false;
    bool CountPoint = true;
    bool CheckForCrossWalk = false;
    bool CrossedRoadEnd = false;
    float m_fPreviousStopDist = std::numeric_limits<float>::max();
    // The rotation of travel as last worked out, and what from: most steps ask for the same one.
    glm::vec3 travelDirection_{0.0f};
    float travelPitch_ = 0.0f;
    glm::quat travelRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_bFreezeInPosition = false;
    Platform::ObjectRef _obstacle;
    Platform::SphereCastMemo _cast; // this car's last look ahead, kept while nothing near it changes
    struct VolumeInside {
        Platform::Ref<Platform::Collider> volume;
        int colliders = 0; // of this car's colliders, how many are inside it
    };
    std::vector<VolumeInside> _volumesInside;

    // Status state.
    CarStatus _carStatus = CarStatus::Normal;
    // The status marker's last turn to the camera: the marker's serial after it, and the point faced.
    bool _faced = false;
    std::uint32_t _facedSerial = 0;
    glm::vec3 _facedTarget{0.0f};
    Platform::Ref<Platform::Animator> Status;
    bool _reachedNearEnd = false; // it scores once, however many destination volumes it passes
    // Patience timers: made and reset as cars wait, but nothing steps them yet, so no car turns Angry.
    std::optional<GameHelper::UtilityMethods::WaitingClass> _timer1;
    std::optional<GameHelper::UtilityMethods::WaitingClass> _timer2;
};

} // namespace Verkado
