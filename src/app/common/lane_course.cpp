/*
 * Samples the line that a lane's cars follow and finds where it runs through collider volumes.
 * traceCourse turns the lane's spline, or the direction to its first child, into a list of points;
 * passagesThrough tests each point with volumeContains and joins neighbouring hits into passages.
 * Positions in a passage are indices into the course's points, so they can be compared with each
 * other and with splineEnd.
 */
#include "app/common/lane_course.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/animation/spline.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "simulation/lanes/path.h"

namespace App {
namespace {

void extend(LaneCourse& course, const glm::vec3& from, const glm::vec3& direction, float length) {
    const int steps = static_cast<int>(std::ceil(length / LaneCourse::spacing));
    for (int i = 1; i <= steps; ++i) {
        course.points.push_back(from + direction * (LaneCourse::spacing * static_cast<float>(i)));
    }
}

} // namespace

bool hasGeometry(const Verkado::Path& lane) {
    if (lane.Mode == Verkado::Path::FollowMode::Child) {
        return lane.object().childCount() > 0;
    }
    const Platform::Spline* spline = lane.spline.get();
    return spline != nullptr && spline->points.size() >= 2;
}

LaneCourse traceCourse(const Verkado::Path& lane) {
    LaneCourse course;
    if (!hasGeometry(lane)) {
        return course;
    }
    if (lane.Mode == Verkado::Path::FollowMode::Child) {
        const glm::vec3 origin = lane.transform().position();
        const glm::vec3 towards = lane.object().child(0)->transform().position() - origin;
        // A child exactly on the lane's origin gives no direction, and normalizing a zero vector
        // would divide by zero; the course stays empty.
        if (glm::length(towards) <= 0.0f) {
            return course;
        }
        course.points.push_back(origin);
        // The child gives only the direction: the course runs on for straightLength, however near
        // the child is.
        extend(course, origin, glm::normalize(towards), LaneCourse::straightLength);
        course.splineEnd = course.points.size();
        return course;
    }
    const Platform::Spline* spline = lane.spline.get();
    const float length = spline->length();
    // A length of 0.105 gives 11 steps and 12 points. At least one step is taken, so there are two
    // points to subtract below even for a spline of no length.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / LaneCourse::spacing)));
    for (int i = 0; i <= steps; ++i) {
        course.points.push_back(spline->positionAt(static_cast<float>(i) / static_cast<float>(steps)));
    }
    course.splineEnd = course.points.size();
    const glm::vec3 last = course.points.back() - course.points[course.points.size() - 2];
    if (glm::length(last) > 0.0f) {
        extend(course, course.points.back(), glm::normalize(last), LaneCourse::coastLength);
    }
    return course;
}

bool volumeContains(const Platform::Collider& volume, const glm::vec3& point) {
    // In the collider's own space a turned or scaled box is aligned with the axes, so comparing
    // with half its size is enough. A point on the surface counts as inside.
    const glm::vec3 local = volume.transform().inverseTransformPoint(point) - volume.center();
    if (const auto* box = dynamic_cast<const Platform::BoxCollider*>(&volume)) {
        const glm::vec3 half = box->size() * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
    }
    if (const auto* sphere = dynamic_cast<const Platform::SphereCollider*>(&volume)) {
        // Measured in world units, as the physics world scales a sphere by its largest axis.
        const glm::vec3 scale = glm::abs(volume.transform().lossyScale());
        const glm::vec3 centre = volume.transform().transformPoint(volume.center());
        // A radius of 0.5 under a scale of (1, 2, 3) reaches 0.5 * 3 = 1.5 units.
        return glm::distance(centre, point) <= sphere->radius() * std::max({scale.x, scale.y, scale.z});
    }
    // A collider that is neither box nor sphere holds no point, so it yields no passages.
    return false;
}

std::vector<VolumePassage> passagesThrough(const LaneCourse& course,
                                           const std::vector<const Platform::Collider*>& volumes) {
    std::vector<VolumePassage> passages;
    constexpr std::size_t outside = std::numeric_limits<std::size_t>::max();
    for (const Platform::Collider* volume : volumes) {
        // Index of the first point of the current passage, or the marker outside. If points 3 to 5
        // are inside, the passage is entered at 3 and left at 6; a course that comes back later
        // gets a second passage.
        std::size_t inside = outside;
        for (std::size_t i = 0; i < course.points.size(); ++i) {
            const bool contains = volumeContains(*volume, course.points[i]);
            if (contains && inside == outside) {
                inside = i;
            } else if (!contains && inside != outside) {
                passages.push_back({volume, inside, i});
                inside = outside;
            }
        }
        if (inside != outside) {
            passages.push_back({volume, inside, std::nullopt});
        }
    }
    // Volumes entered at the same point come in no fixed order.
    std::sort(passages.begin(), passages.end(),
              [](const VolumePassage& a, const VolumePassage& b) { return a.entered < b.entered; });
    return passages;
}

} // namespace App
