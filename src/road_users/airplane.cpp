/*
 * Runs the plane in a cycle: StartMoving waits, StartRun places and shows it, onFrame moves it,
 * and EndRun hides it and, unless the plane is controlled from outside, draws the next delay.
 * planeMoving is what lets onFrame act, and only StartRun sets it. In Child mode m_direction is
 * fixed in onFirstFrame and reused by every run; in Spline mode it is worked out anew each frame
 * from the waypoint at m_splinePercent.
 */
#include "road_users/airplane.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/angles.h"
#include "foundation/helper.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "sound/sound_director.h"

namespace Verkado {
namespace {

// The fraction of the spline a run starts at, and whose direction from the start it sets off in.
constexpr float startFraction = 0.02f;

// A zero vector comes back unchanged, since normalizing it would divide by zero.
glm::vec3 unit(const glm::vec3& v) {
    return glm::length(v) > 0.0f ? glm::normalize(v) : v;
}

} // namespace

void Airplane::onFirstFrame() {
    const bool straight = m_mode == FollowMode::Child;
    if (!Plane || (straight && (!StartPoint || !EndPoint)) || (!straight && !m_spline)) {
        Platform::Log::error("Airplane " + object().path() + ": Plane and " +
                             (straight ? "StartPoint and EndPoint" : "m_spline") +
                             " must be set; the plane stays idle");
        return;
    }
    if (!m_bIsControlled) {
        StartMoving(RandomSpawnDelay());
    }
    HidePlane();
    if (straight) {
        m_direction = unit(EndPoint->transform().localPosition() - StartPoint->transform().localPosition());
    }
}

void Airplane::StartMoving(float delay) {
    IsBusy = true;
    GameHelper::Helper::Instance()->WaitAndDo(
        delay, [this] { StartRun(); }, this);
}

void Airplane::StartRun() {
    Platform::SceneObject* plane = Plane.get();
    if (plane == nullptr) {
        return;
    }
    m_splinePercent = 1.0f;
    // Placed before it is shown: a kinematic body moved while shown would sweep from where its last
    // run ended, through whatever stands in between.
    if (m_mode == FollowMode::Child) {
        if (StartPoint) {
            plane->transform().setLocalPosition(StartPoint->transform().localPosition());
        }
    } else if (const Platform::Spline* spline = m_spline.get()) {
        plane->transform().setLocalPosition(spline->positionAt(startFraction));
        m_direction = unit(spline->positionAt(startFraction) - spline->positionAt(0.0f));
    }
    plane->setActive(true);
    planeMoving = true;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnPlaneMove();
    }
}

void Airplane::onFrame() {
    Platform::SceneObject* plane = Plane.get();
    if (!planeMoving || plane == nullptr) {
        return;
    }
    // The distance for this frame: at 60 frames a second, 0.3825 / 60 = 0.006375 units.
    const float step = c_fSpeed * Platform::Engine::current().time().deltaTime();
    if (m_mode == FollowMode::Child) {
        FlyStraight(plane->transform(), step);
    } else if (const Platform::Spline* spline = m_spline.get()) {
        FlyAlongSpline(plane->transform(), *spline, step);
    }
}

void Airplane::FlyStraight(Platform::Transform& plane, float step) {
    plane.setLocalPosition(plane.localPosition() + m_direction * step);
    if (EndPoint && ReachedEnd(plane.localPosition(), EndPoint->transform().localPosition(), m_direction)) {
        EndRun();
    }
}

// The run ends when the waypoint reaches 100 %, wherever the plane is then; the frame's move still
// happens. At most one waypoint advance a frame.
void Airplane::FlyAlongSpline(Platform::Transform& plane, const Platform::Spline& spline, float step) {
    m_direction = waypoint_.pointAt(spline, m_splinePercent * 0.01f) - plane.position();
    // The percentage moves on by 0.15 only when the plane is within 0.045 of the waypoint, so
    // going from 1 to 100 takes about 660 advances and at least as many frames.
    if (glm::length(m_direction) <= c_fWaypointPrecision) {
        m_splinePercent += c_fSplinePrecision;
        if (m_splinePercent >= 100.0f) {
            EndRun();
        }
    }
    // Normalized only now, because the test above needs the real distance.
    m_direction = unit(m_direction);
    // The yaw is measured from +z towards +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90 degrees.
    const float heading = std::atan2(m_direction.x, m_direction.z) * GameHelper::DegreesPerRadian;
    plane.setRotation(GameHelper::YawRotation(90.0f + heading));
    plane.setPosition(plane.position() + m_direction * step);
    // The slerp starts from the rotation set a few lines up, not from last frame's, so no turn
    // adds up over the frames. With a fixed step of 0.02 s its fraction is 0.06, which leaves the
    // plane at heading + 84.6 degrees.
    plane.setRotation(glm::slerp(plane.rotation(), GameHelper::YawRotation(heading),
                                 Platform::Time::fixedDeltaTime * c_fTurnDamp));
}

void Airplane::EndRun() {
    // Hiding comes first because it clears IsBusy, which StartMoving then sets again for the wait.
    HidePlane();
    if (!m_bIsControlled) {
        StartMoving(RandomSpawnDelay());
    }
}

void Airplane::HidePlane() {
    planeMoving = false;
    if (Platform::SceneObject* plane = Plane.get()) {
        plane->setActive(false);
    }
    IsBusy = false;
}

void Airplane::GotHit() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnPlaneHit();
    }
}

} // namespace Verkado
