#pragma once

#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/mesh_data.h"

namespace Platform {

// An axis-aligned box in world space, grown by placed mesh bounds.
struct WorldBox {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};

    void add(const Bounds& local, const glm::mat4& world);
    bool empty() const { return min.x > max.x; }
};

// The directional light's view and orthographic projection onto the shadow map: across the light,
// the part of the casters' box in front of what the camera sees (`everything` clipped to the
// camera's frustum, given by its view-projection), so that the map's texels go where they show;
// along the light, deep enough for every caster and receiver. What lies outside the map is simply
// lit. The light travels along `direction`.
glm::mat4 fitShadowViewProjection(const glm::vec3& direction, const WorldBox& casters,
                                  const WorldBox& everything, const glm::mat4& cameraViewProjection);

} // namespace Platform
