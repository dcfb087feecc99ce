/*
 * Drives a pedestrian as a small state machine on m_eStatus. Enabling it enters IdleWaiting, and a
 * timer then calls StartWalking, which switches to Moving. From there the physics step steers and
 * sets the body's velocity, while the late frame overwrites the height with the bob. Trigger
 * volumes do the bookkeeping: entering the end volume reports to the path, leaving it returns the
 * pedestrian to the level. OnCreate supplies the start percentage and the callback these steps
 * rely on.
 */
#include "road_users/pedestrian.h"

#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/angles.h"
#include "foundation/helper.h"
#include "platform/animation/animator.h"
#include "platform/animation/spline.h"
#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "road_users/pedestrian_level.h"
#include "road_users/pedestrian_path.h"

namespace Verkado {
namespace {

// The tags of the crossing's volumes, as the level's content spells them.
constexpr std::string_view crossWalkEndTag = "CrossWalkEnd";
constexpr std::string_view crossWalkLeaveTag = "CrossWalkLeave";

constexpr float spinDegreesPerStep = 7.0f;
constexpr glm::vec3 shakeStrength{0.0f, 0.03f, 0.0f};
constexpr float bobHeight = 0.007f;
constexpr float lastWaypoint = 100.15f;
const std::int32_t markerToggleTrigger = Platform::Animator::stringToHash("toggle");

// Null for an untagged volume and for a tagged one without a CrossingCount, so callers need just
// one test.
CrossingCount* crossingOf(const Platform::Collider& volume) {
    return volume.object().compareTag(crossWalkLeaveTag) ? volume.object().getComponent<CrossingCount>()
                                                         : nullptr;
}

} // namespace

// m_qr must be filled here, because onPhysicsStep dereferences it without a check. The bob rate is
// drawn once per object, so a reused pedestrian keeps its own.
void Pedestrian::onCreated() {
    m_splinePercent = 1.0f;
    m_qr.emplace(object());
    m_eStatus = ePedestrianStatus::Moving;
    m_fTime = 0.0f;
    m_fFrequency = Platform::Engine::current().random().range(40.0f, 65.0f);
}

// Both values are overwritten on each use, so a pedestrian taken from the pool again neither
// resumes its old route nor reports to its former path.
void Pedestrian::OnCreate(float fPrec, Action onDespawn) {
    m_splinePercent = fPrec;
    m_onDespawn = std::move(onDespawn);
}

void Pedestrian::onEnabled() {
    m_fTime = 0.0f;
    ShowStatusMarker(false);
    if (Platform::Animator* marker = m_status.get()) {
        marker->setTrigger(markerToggleTrigger);
    }
    m_eStatus = ePedestrianStatus::IdleWaiting;
    (void)Platform::Tween::shakePosition(object(), shakeStrength, AppearSeconds); // runs to its end
    GameHelper::Helper::Instance()->WaitAndDo(
        AppearSeconds, [this] { StartWalking(); }, this);
}

void Pedestrian::StartWalking() {
    m_eStatus = ePedestrianStatus::Moving;
    const PedestrianPath* path = m_currentPath.get();
    if (path == nullptr) {
        return;
    }
    const glm::vec3 d = path->CorrectDirection();
    // A Child route is straight, so direction and height are fixed once here. In Spline mode
    // UpdateDirection refreshes both on each physics step.
    if (path->m_mode == FollowMode::Child) {
        m_direction = d;
        m_fYPos = path->transform().position().y;
    }
    // Replaces whatever angle the waiting spin ended at. The yaw is measured from +z with 90
    // degrees added: a heading of (0, 0, 1) gives 90, and (1, 0, 0) gives 180.
    transform().setRotation(
        GameHelper::YawRotation(90.0f + std::atan2(d.x, d.z) * GameHelper::DegreesPerRadian));
}

void Pedestrian::onPhysicsStep() {
    if (m_eStatus == ePedestrianStatus::IdleWaiting) {
        transform().setLocalRotation(transform().localRotation() *
                                     GameHelper::YawRotation(spinDegreesPerStep));
        return;
    }
    if (m_eStatus != ePedestrianStatus::Moving && m_eStatus != ePedestrianStatus::Despawning) {
        return;
    }
    const PedestrianPath* path = m_currentPath.get();
    if (path != nullptr && path->m_mode == FollowMode::Spline) {
        UpdateDirection();
    }
    // m_fTime is the sine's phase in radians, not seconds: a frequency of 40 to 65 gives roughly 6
    // to 10 bobs per second.
    m_fTime += Platform::Engine::current().time().deltaTime() * m_fFrequency;
    if (Platform::RigidBody* body = m_qr->rigidBody.get()) {
        body->setVelocity(m_direction * c_fSpeed);
    }
    if (Platform::Animator* marker = m_status.get()) {
        if (const Platform::Camera* camera = Platform::Camera::main()) {
            marker->transform().lookAt(camera->transform().position());
        }
    }
}

// At most one waypoint advance per step. Past the last one it stops steering and walks straight on,
// out of the crossing's end volume.
void Pedestrian::UpdateDirection() {
    // m_currentPath is used unchecked: the caller has just tested it.
    const Platform::Spline* spline = m_currentPath->RouteSpline();
    if (spline == nullptr) {
        return;
    }
    const glm::vec3 target = waypoint_.pointAt(*spline, m_splinePercent * 0.01f);
    m_fYPos = target.y;
    m_direction = target - transform().position();
    if (glm::length(m_direction) <= c_fWaypointPrecision) {
        m_splinePercent += c_fSplinePrecision;
        // Starting at 1 percent, about 661 advances of 0.15 reach this limit. The current step
        // still finishes after disabling, so the body is left with a last velocity to carry it on.
        if (m_splinePercent >= lastWaypoint) {
            setEnabled(false);
        }
    }
    // Standing exactly on the waypoint gives a zero vector, which normalize would turn into NaN.
    if (glm::length(m_direction) > 0.0f) {
        m_direction = glm::normalize(m_direction);
    }
}

void Pedestrian::onLateFrame() {
    if (m_eStatus != ePedestrianStatus::Moving) {
        return;
    }
    glm::vec3 position = transform().position();
    // Built from the route's height, not the current one, so the bob cannot add up from frame to
    // frame.
    position.y = m_fYPos + std::sin(m_fTime) * bobHeight;
    transform().setPosition(position);
}

void Pedestrian::onTriggerEntered(Platform::Collider& other) {
    if (other.object().compareTag(crossWalkEndTag)) {
        ShowStatusMarker(true);
        // The path is told on entry, before the pedestrian goes back to the pool on leaving this
        // volume.
        if (m_onDespawn) {
            m_onDespawn();
        }
    } else if (CrossingCount* crossing = crossingOf(other)) {
        crossing->OnPedestrianAdded();
    }
}

void Pedestrian::onTriggerLeft(Platform::Collider& other) {
    if (other.object().compareTag(crossWalkEndTag)) {
        if (PedestrianLevel* level = PedestrianLevel::Find()) {
            level->DestroyPedestrian(*this);
        }
    } else if (CrossingCount* crossing = crossingOf(other)) {
        crossing->OnPedestrianRemoved();
    }
}

void Pedestrian::ShowStatusMarker(bool show) {
    if (Platform::Animator* marker = m_status.get()) {
        marker->object().setActive(show);
    }
}

} // namespace Verkado
