#include "platform/graphics/shadow_frustum.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>

namespace Platform {
namespace {

std::array<glm::vec3, 8> cornersOf(const glm::vec3& min, const glm::vec3& max) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[static_cast<std::size_t>(i)] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                                (i & 4) ? max.z : min.z};
    }
    return corners;
}

// A convex polygon: a box face's four corners, at most one more per clipping plane.
struct Polygon {
    std::array<glm::vec3, 12> corners;
    std::size_t count = 0;

    void add(const glm::vec3& corner) {
        // Corners within rounding of a plane could in theory cross it back and forth; the spare
        // slots take that, and a corner beyond them would be one of those, a hair from another.
        if (count < corners.size()) {
            corners[count++] = corner;
        }
    }
};

// The part of a convex polygon on the inner side of a plane (dot(plane, point) >= 0).
Polygon clip(const Polygon& polygon, const glm::vec4& plane) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const glm::vec3& from = polygon.corners[i];
        const glm::vec3& to = polygon.corners[(i + 1) % polygon.count];
        const float a = glm::dot(plane, glm::vec4(from, 1.0f));
        const float b = glm::dot(plane, glm::vec4(to, 1.0f));
        if (a >= 0.0f) {
            kept.add(from);
        }
        if ((a >= 0.0f) != (b >= 0.0f)) {
            kept.add(from + (to - from) * (a / (a - b)));
        }
    }
    return kept;
}

// Calls `seen` with each corner of the box's part inside the frustum: each face clipped by the six
// planes, and the frustum's own corners that lie in the box (a camera inside the box).
template <class Seen>
void forVisibleCorners(const WorldBox& box, const glm::mat4& viewProjection, Seen seen) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    const std::array<glm::vec4, 6> planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                             rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    const std::array<glm::vec3, 8> corners = cornersOf(box.min, box.max);
    // Each face by its corners' indices (bit 0: x, bit 1: y, bit 2: z), in order around it.
    constexpr std::size_t faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& face : faces) {
        Polygon polygon;
        for (const std::size_t corner : face) {
            polygon.add(corners[corner]);
        }
        for (const glm::vec4& plane : planes) {
            polygon = clip(polygon, plane);
        }
        for (std::size_t i = 0; i < polygon.count; ++i) {
            seen(polygon.corners[i]);
        }
    }
    const glm::mat4 toWorld = glm::inverse(viewProjection);
    for (const glm::vec3& clipCorner : cornersOf(glm::vec3(-1.0f), glm::vec3(1.0f))) {
        const glm::vec4 world = toWorld * glm::vec4(clipCorner, 1.0f);
        const glm::vec3 point = glm::vec3(world) / world.w;
        if (glm::all(glm::greaterThanEqual(point, box.min)) && glm::all(glm::lessThanEqual(point, box.max))) {
            seen(point);
        }
    }
}

} // namespace

void WorldBox::add(const Bounds& local, const glm::mat4& world) {
    // The box of a placed box: centre moved, extents through the absolute linear part.
    const glm::vec3 centre = glm::vec3(world * glm::vec4((local.min + local.max) * 0.5f, 1.0f));
    const glm::vec3 half = (local.max - local.min) * 0.5f;
    glm::vec3 extent{0.0f};
    for (int column = 0; column < 3; ++column) {
        extent += glm::abs(glm::vec3(world[column])) * half[column];
    }
    min = glm::min(min, centre - extent);
    max = glm::max(max, centre + extent);
}

float WorldBox::farthestFrom(const glm::vec3& point) const {
    return glm::length(glm::max(glm::abs(point - min), glm::abs(point - max)));
}

glm::mat4 fitShadowViewProjection(const glm::vec3& direction, const WorldBox& casters,
                                  const WorldBox& everything, const glm::mat4& cameraViewProjection) {
    if (casters.empty() || everything.empty()) {
        return glm::mat4(1.0f);
    }
    const glm::vec3 centre = (casters.min + casters.max) * 0.5f;
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(centre - direction, centre, up);

    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{-std::numeric_limits<float>::max()};
    for (const glm::vec3& corner : cornersOf(casters.min, casters.max)) {
        const glm::vec3 seen = glm::vec3(view * glm::vec4(corner, 1.0f));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    for (const glm::vec3& corner : cornersOf(everything.min, everything.max)) {
        const float depth = (view * glm::vec4(corner, 1.0f)).z;
        low.z = std::min(low.z, depth);
        high.z = std::max(high.z, depth);
    }
    // Across the light, a caster outside what the camera sees, as the light sees it, shadows nothing seen.
    glm::vec2 seenLow{std::numeric_limits<float>::max()};
    glm::vec2 seenHigh{-std::numeric_limits<float>::max()};
    forVisibleCorners(everything, cameraViewProjection, [&](const glm::vec3& point) {
        const glm::vec2 across = glm::vec2(view * glm::vec4(point, 1.0f));
        seenLow = glm::min(seenLow, across);
        seenHigh = glm::max(seenHigh, across);
    });
    if (seenLow.x <= seenHigh.x) {
        const glm::vec2 fromLow = glm::max(glm::vec2(low), seenLow);
        const glm::vec2 toHigh = glm::min(glm::vec2(high), seenHigh);
        if (fromLow.x < toHigh.x && fromLow.y < toHigh.y) {
            low = glm::vec3(fromLow, low.z);
            high = glm::vec3(toHigh, high.z);
        }
    }
    // A margin keeps the outermost casters' edges off the map's border.
    const glm::vec3 margin = glm::max((high - low) * 0.02f, glm::vec3(1e-3f));
    low -= margin;
    high += margin;
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * view;
}

} // namespace Platform
