/*
 * Works out a lane's geometry and speed: the way its cars start, points further back along it and
 * how far a point lies from it. The geometry queries go through HasGeometry and fall back to the
 * lane object's forward axis, or to an infinite distance, when there is none. Creation takes the
 * spline; the first frame then gathers the spheres that IsFull casts and measures the spline once
 * for later queries.
 */
#include "simulation/lanes/path.h"

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>

#include "platform/animation/spline.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/sphere_collider.h"
#include "simulation/cars/cars.h"

namespace Verkado {
namespace {

// Cars start towards the spline point this far along the lane.
constexpr float startDirectionFraction = 0.02f;
constexpr int closestPointDivisions = 100;

float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

void Path::onCreated() {
    m_nCarsSpawned = 0;
    if (Mode == FollowMode::Spline) {
        spline = getComponent<Platform::Spline>();
    }
}

float Path::CarSpeed() const {
    return Cars::LevelSpeedMultiplier * Cars::Speed * m_fSpeedFactor;
}

void Path::onFirstFrame() {
    // A PathGroup claims its lanes in its onCreated, before this runs; claimed later, the lane
    // would already have its own spawn routine.
    if (!_isControlled) {
        InitSelfSpawn();
    }
    m_bIsCountCarsEnabled = true;
    if (CountPoint) {
        _laneCheck.clear();
        for (Platform::SphereCollider* sphere :
             object().getComponentsInChildren<Platform::SphereCollider>()) {
            _laneCheck.emplace_back(sphere);
            // A sphere at the lane's origin sits where cars appear: every new car would fill it.
            if (sphere->transform().localPosition() == glm::vec3(0.0f)) {
                Platform::Log::error("Lane Check : " + sphere->object().name() +
                                     " May pose a Spawn Error. Please Check it.");
            }
        }
    }
    if (Mode == FollowMode::Spline && HasGeometry()) {
        // One percent of the length: a spline of 200 units gives 2 units per percent.
        _distancePerUnit = spline->length() * 0.01f;
    }
}

bool Path::HasGeometry() const {
    if (Mode == FollowMode::Spline) {
        if (!spline) {
            ReportMissingGeometry("is in Spline mode but has no Spline component");
            return false;
        }
        return true;
    }
    if (object().childCount() == 0) {
        ReportMissingGeometry("is in Child mode but has no child object to point at");
        return false;
    }
    return true;
}

// The flag is mutable so that const queries can report; without it, each query on a broken lane
// would log again.
void Path::ReportMissingGeometry(std::string_view what) const {
    if (!m_bGeometryReported) {
        m_bGeometryReported = true;
        Platform::Log::error("Lane " + object().path() + " " + std::string(what) +
                             ": its cars drive straight ahead along the lane object's forward axis");
    }
}

// Needs at least one child, so callers ask HasGeometry first.
std::pair<glm::vec3, glm::vec3> Path::ChildLine() const {
    return {transform().position(), object().child(0)->transform().position()};
}

glm::vec3 Path::CorrectDirection() const {
    if (!HasGeometry()) {
        return transform().forward();
    }
    glm::vec3 from;
    glm::vec3 to;
    if (Mode == FollowMode::Child) {
        std::tie(from, to) = ChildLine();
    } else {
        from = spline->positionAt(0.0f);
        to = spline->positionAt(startDirectionFraction);
    }
    // Compares the squared length, since normalizing a zero vector would divide by zero.
    const glm::vec3 along = to - from;
    // A child on the lane's origin (or a spline of no length) gives no direction at all.
    if (glm::dot(along, along) <= std::numeric_limits<float>::min()) {
        return transform().forward();
    }
    return glm::normalize(along);
}

glm::vec3 Path::GetPointDistanceAway(const glm::vec3& position, float distance) const {
    if (Mode == FollowMode::Child || !HasGeometry()) {
        return position - CorrectDirection() * distance;
    }
    // Measured at the first frame; a lane asked earlier measures now.
    const float perUnit = _distancePerUnit > 0.0f ? _distancePerUnit : spline->length() * 0.01f;
    if (perUnit <= 0.0f) {
        return spline->positionAt(0.0f);
    }
    // Works in percent of the lane. With 2 units per percent, a position halfway along (50) and a
    // distance of 10 units give 50 - 5 = 45, so the point at fraction 0.45.
    const float percent = spline->closestFraction(position, closestPointDivisions) * 100.0f;
    return spline->positionAt((percent - distance / perUnit) * 0.01f);
}

float Path::GetDistanceFromPointToPath(const glm::vec3& point) const {
    if (!HasGeometry()) {
        // Infinity keeps a lane without geometry from ever looking nearer than one that has it.
        return std::numeric_limits<float>::infinity();
    }
    if (Mode == FollowMode::Spline) {
        return spline->percentageOfPoint(point, closestPointDivisions);
    }
    const auto [origin, child] = ChildLine();
    const float dx = child.x - origin.x;
    const float dz = child.z - origin.z;
    const float length = std::hypot(dx, dz);
    // A child straight above or on the origin leaves no horizontal line to measure from, and the
    // division below would be by zero.
    if (length <= 0.0f) {
        return horizontalDistance(point, origin);
    }
    // Twice the area of the triangle of point, origin and child, divided by its base. With the
    // origin at x 0, z 0, the child at x 0, z 10 and the point at x 3, z 4, that is 30 / 10 = 3.
    return std::abs(dz * point.x - dx * point.z + child.x * origin.z - child.z * origin.x) / length;
}

} // namespace Verkado
