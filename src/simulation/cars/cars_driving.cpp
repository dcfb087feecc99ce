#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/angles.h"
#include "platform/animation/spline.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "simulation/cars/cars.h"
#include "simulation/lanes/path.h"

namespace Verkado {
namespace {

// A held car stops this far short of its stop point...
constexpr float stopPointMargin = 0.005f;
// ...or once its speed factor, its remaining distance, falls to this.
constexpr float stoppedSpeedFactor = 0.035f;
// Speeding up ends at full speed once this close.
constexpr float fullSpeedFactor = 0.98f;
constexpr float lastWaypointPercent = 100.075f;
// Rotations within about a twentieth of a degree of each other count as the same.
constexpr float alignedDot = 0.9999999f;

float stepSeconds() {
    return Platform::Engine::current().time().deltaTime();
}

// Normalised linear interpolation along the shorter way round.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

void Cars::SpeedManagement(Path* path) {
    if (path != nullptr) {
        if (path->Mode == Path::FollowMode::Child) {
            m_direction = path->CorrectDirection();
        } else {
            ComputeSplineDirection(*path);
        }
    }

    if (!_moving) {
        if (SpeedMul == 0.0f) {
            return;
        }
        // The speed factor is the remaining distance to the stop point, so the car eases into it.
        const float d = glm::length(CarFront() - StopPosition) - stopPointMargin;
        SpeedMul = std::clamp(d, 0.0f, 1.0f);
        // Close enough, or the distance grows again: it has passed the point and stops at once.
        if (SpeedMul <= stoppedSpeedFactor || d > m_fPreviousStopDist) {
            SpeedMul = 0.0f;
        } else {
            m_fPreviousStopDist = d;
        }
        return;
    }
    if (SpeedMul != 1.0f) {
        SpeedMul += (1.0f - SpeedMul) * std::clamp(stepSeconds() * AcceraltionDamp, 0.0f, 1.0f);
        if (SpeedMul >= fullSpeedFactor) {
            SpeedMul = 1.0f;
        }
    }
}

void Cars::ComputeSplineDirection(const Path& path) {
    const Platform::Spline* spline = path.spline.get();
    if (spline == nullptr) {
        return;
    }
    const glm::vec3 target = waypoint_.pointAt(*spline, splinePercent * 0.01f);
    const glm::vec3 toTarget = target - transform().position();
    const float distance = glm::length(toTarget);
    if (distance <= WaypointPrecision) {
        splinePercent += SplinePrecision;
        if (splinePercent >= lastWaypointPercent) {
            setEnabled(false);
        }
    }
    // Standing exactly on the waypoint gives no direction: keep the last one.
    if (distance > 0.0f) {
        m_direction = toTarget / distance;
    }
}

void Cars::TurnTowardsTravel(Platform::RigidBody& body) {
    const glm::vec3 velocity = body.velocity();
    const float pitch = std::abs(velocity.y) <= 0.0001f
                            ? 0.0f
                            : std::atan2(velocity.y, -1.0f) * GameHelper::DegreesPerRadian - 180.0f;
    // A direction of none gives no yaw and no pitch, as the first rotation kept does.
    if (m_direction != travelDirection_ || pitch != travelPitch_) {
        const float yaw = std::atan2(m_direction.x, m_direction.z) * GameHelper::DegreesPerRadian;
        travelRotation_ = Platform::Transform::fromEuler({pitch, yaw, 0.0f});
        travelDirection_ = m_direction;
        travelPitch_ = pitch;
    }
    const glm::quat& travel = travelRotation_;
    const glm::quat current = body.rotation();
    // Already heading that way (most of the time on straight roads): turning would only move the body
    // by rounding, at the price of a teleport.
    if (std::abs(glm::dot(current, travel)) >= alignedDot) {
        return;
    }
    body.setRotation(nlerp(current, travel, std::clamp(stepSeconds() * TurnDamp, 0.0f, 1.0f)));
}

} // namespace Verkado
