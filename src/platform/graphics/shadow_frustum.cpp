#include "platform/graphics/shadow_frustum.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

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

glm::mat4 fitShadowViewProjection(const glm::vec3& direction, const WorldBox& casters,
                                  const WorldBox& everything) {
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
    // A margin keeps the outermost casters' edges off the map's border.
    const glm::vec3 margin = glm::max((high - low) * 0.02f, glm::vec3(1e-3f));
    low -= margin;
    high += margin;
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * view;
}

} // namespace Platform
