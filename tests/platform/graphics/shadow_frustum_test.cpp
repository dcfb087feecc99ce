#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/graphics/shadow_frustum.h"

using namespace Platform;

namespace {

WorldBox box(const glm::vec3& min, const glm::vec3& max) {
    WorldBox placed;
    placed.add(Bounds{min, max}, glm::mat4(1.0f));
    return placed;
}

bool onTheMap(const glm::mat4& shadow, const glm::vec3& point) {
    const glm::vec3 mapped = glm::vec3(shadow * glm::vec4(point, 1.0f));
    return glm::all(glm::lessThanEqual(glm::abs(mapped), glm::vec3(1.0f)));
}

} // namespace

// A 40 x 40 city seen from above one corner: the map spans what the camera sees, not the whole city,
// yet keeps the casters that stand between the sun and the seen ground.
TEST(ShadowFrustumTest, TheMapCoversTheCastersInFrontOfWhatTheCameraSees) {
    const WorldBox city = box({-20, 0, -20}, {20, 2, 20});
    const glm::vec3 sunDown = glm::normalize(glm::vec3(1, -1, 0)); // travelling towards +x
    const glm::mat4 camera =
        glm::perspectiveLH_NO(glm::radians(40.0f), 1.0f, 0.1f, 100.0f) *
        glm::lookAtLH(glm::vec3(-15, 12, -15), glm::vec3(-15, 0, -15), glm::vec3(0, 0, 1));
    const glm::mat4 shadow = fitShadowViewProjection(sunDown, city, city, camera);

    EXPECT_TRUE(onTheMap(shadow, {-15, 0, -15})) << "the ground the camera looks at";
    EXPECT_TRUE(onTheMap(shadow, {-15.5f, 1.0f, -15})) << "a caster up-sun of it";
    EXPECT_FALSE(onTheMap(shadow, {15, 0, 15})) << "the far corner, out of sight";
    // Across the light the map is the seen patch's size (about 9 x 9 at that height), not the city's.
    const glm::vec3 across =
        glm::vec3(shadow * glm::vec4(-15, 0, -14, 1)) - glm::vec3(shadow * glm::vec4(-15, 0, -15, 1));
    EXPECT_GT(glm::length(glm::vec2(across)), 2.0f / 15.0f);

    // A camera that sees none of the city leaves the map over all the casters.
    const glm::mat4 away = glm::perspectiveLH_NO(glm::radians(40.0f), 1.0f, 0.1f, 100.0f) *
                           glm::lookAtLH(glm::vec3(0, 12, 0), glm::vec3(0, 30, 0), glm::vec3(0, 0, 1));
    const glm::mat4 whole = fitShadowViewProjection(sunDown, city, city, away);
    EXPECT_TRUE(onTheMap(whole, {15, 0, 15}));
    EXPECT_TRUE(onTheMap(whole, {-15, 0, -15}));
}
