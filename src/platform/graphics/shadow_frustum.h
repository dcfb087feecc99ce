#pragma once

#include <limits>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/mesh_data.h"

namespace Platform {

// An axis-aligned box in world space, grown by placed mesh bounds.
struct WorldBox {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    void add(const Bounds& local, const glm::mat4& world);
    void add(const WorldBox& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    bool empty() const { return min.x > max.x; }
    // How far the box's farthest corner lies from `point`: of two things seen from there, the one
    // lying within the other's extent (a marking on a road, a road on the ground) comes out nearer,
    // which makes it the order in which to draw opaque things front to back.
    float farthestFrom(const glm::vec3& point) const;
};

// The directional light's view and orthographic projection onto the shadow map: across the light,
// the part of the casters' box in front of what the camera sees (`everything` clipped to the
// camera's frustum, given by its view-projection), so that the map's texels go where they show;
// along the light, deep enough for every caster and receiver. What lies outside the map is simply
// lit. The light travels along `direction`.
glm::mat4 fitShadowViewProjection(const glm::vec3& direction, const WorldBox& casters,
                                  const WorldBox& everything, const glm::mat4& cameraViewProjection);

} // namespace Platform
