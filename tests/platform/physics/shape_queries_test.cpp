/*
 * Checks sphere sweeps, shape overlaps and the conversion of colliders to world shapes against
 * answers worked out by hand or by a slower method. Two small builders make boxes and balls
 * directly as world shapes, so the query tests need no collider or object. Tables of hand-worked
 * cases cover the distinct kinds of contact, and then random boxes are swept and compared with a
 * march along the same ray. The last test goes the other way and starts from colliders and a
 * stretched, mirrored matrix.
 */
#include <cmath>
#include <optional>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/shape_queries.h"
#include "platform/physics/sphere_collider.h"

using namespace Platform;

namespace {

constexpr float r = 0.0075f; // the game's obstacle cast

// Takes half the edge length, so cube(0.05f) is 0.1 wide and its faces lie 0.05 from the centre.
// The Euler angles become a rotation matrix whose columns are the box's own axes in world space.
WorldShape cube(float half, const glm::vec3& centre = glm::vec3(0.0f),
                const glm::vec3& degrees = glm::vec3(0.0f)) {
    WorldShape shape;
    shape.type = ColliderShape::Box;
    shape.center = centre;
    shape.axes = glm::mat3_cast(Transform::fromEuler(degrees));
    shape.halfExtents = glm::vec3(half);
    return shape;
}

WorldShape ball(float radius, const glm::vec3& centre) {
    WorldShape shape;
    shape.type = ColliderShape::Sphere;
    shape.center = centre;
    shape.radius = radius;
    return shape;
}

// Bounds the length of the difference rather than each component, so one tolerance covers an error
// in any direction.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(SphereSweep, TouchesFacesEdgesCornersAndSpheresWhereGeometrySays) {
    // A box turned by 45 degrees shows an edge at 0.05 * sqrt(2), about 0.0707, from its centre.
    // Touching it from z = -0.2 therefore takes 0.2 - 0.0707 - 0.0075, about 0.1218.
    const float diagonal = 0.05f * std::sqrt(2.0f);
    // The corner case passes 0.003 beyond the corner in both x and y, about 0.00424 sideways.
    // Pythagoras with r leaves about 0.00618 along z at the touch, so the sphere travels 0.05 -
    // 0.00618, about 0.0438.
    const float cornerLateral = 0.003f * std::sqrt(2.0f);
    const float cornerRise = std::sqrt(r * r - cornerLateral * cornerLateral);
    // For two balls the centres are 0.02 + 0.0075 = 0.0275 apart at the touch. With 0.01 of that
    // sideways, about 0.0256 is left along z, and the contact point lies 0.02 from the target's
    // centre on the line between them.
    const float ballRise = std::sqrt(0.0275f * 0.0275f - 0.01f * 0.01f);
    struct Case {
        const char* name;
        WorldShape target;
        glm::vec3 origin;
        float distance;
        glm::vec3 point;
        glm::vec3 normal;
    };
    const Case cases[] = {
        {"face", cube(0.05f), {0, 0, -0.1f}, 0.05f - r, {0, 0, -0.05f}, {0, 0, -1}},
        {"edge of a turned box",
         cube(0.05f, {}, {0, 45, 0}),
         {0, 0, -0.2f},
         0.2f - diagonal - r,
         {0, 0, -diagonal},
         {0, 0, -1}},
        {"corner",
         cube(0.05f),
         {0.053f, 0.053f, -0.1f},
         0.05f - cornerRise,
         {0.05f, 0.05f, -0.05f},
         glm::vec3(0.003f, 0.003f, -cornerRise) / r},
        {"ball",
         ball(0.02f, {}),
         {0.01f, 0, -0.1f},
         0.1f - ballRise,
         glm::vec3(0.01f, 0, -ballRise) * (0.02f / 0.0275f),
         glm::vec3(0.01f, 0, -ballRise) / 0.0275f},
    };
    for (const Case& c : cases) {
        const std::optional<SweepContact> hit = sweepSphere(c.target, c.origin, r, {0, 0, 1}, 0.3f);
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-6f) << c.name;
        EXPECT_FALSE(hit->startsInside) << c.name;
        expectNear(hit->point, c.point, 1e-6f, c.name);
        // A normal at a corner is an offset divided by r, which magnifies a position error about
        // 133 times, hence a looser tolerance than for the point.
        expectNear(hit->normal, c.normal, 1e-4f, c.name);
    }
}

TEST(SphereSweep, ReportsAStartOverlapAndNothingPastItsReach) {
    const WorldShape box = cube(0.05f);
    // The centre is outside the box, but only 0.005 from the face at z = -0.05, which is less than
    // r. Such a start reports distance zero and still gives the nearest point and an outward
    // normal.
    const auto inside = sweepSphere(box, {0, 0, -0.055f}, r, {0, 0, 1}, 0.0625f);
    ASSERT_TRUE(inside.has_value());
    EXPECT_TRUE(inside->startsInside);
    EXPECT_EQ(inside->distance, 0.0f);
    EXPECT_EQ(inside->normal, glm::vec3(0, 0, -1));
    expectNear(inside->point, {0, 0, -0.05f}, 1e-6f, "nearest point");

    EXPECT_TRUE(sweepSphere(ball(0.02f, {}), {0, 0.02f, 0}, r, {0, 0, 1}, 0.1f)->startsInside);
    EXPECT_FALSE(sweepSphere(box, {0.06f, 0, -0.1f}, r, {0, 0, 1}, 0.3f).has_value());   // passes beside
    // The face would be touched after 0.05 - 0.0075 = 0.0425, just beyond the 0.04 allowed.
    EXPECT_FALSE(sweepSphere(box, {0, 0, -0.1f}, r, {0, 0, 1}, 0.04f).has_value());      // short of it
    EXPECT_FALSE(sweepSphere(box, {0, 0, -0.1f}, r, {0, 0, -1}, 0.3f).has_value());      // away from it
    EXPECT_FALSE(sweepSphere(box, {0, 0, -0.1f}, r, glm::vec3(0.0f), 0.3f).has_value()); // not moving
}

// Where a sphere moving along a ray first comes within radius of the box, found by marching along the
// ray and halving the last stretch: slow, and plainly right.
std::optional<float> firstTouch(const WorldShape& box, const glm::vec3& origin, float radius,
                                const glm::vec3& direction, float maxDistance) {
    // Distance from the sphere's surface to the box at t. The dot products express the centre in
    // the box's axes, where clamping to the half extents gives the nearest point of the box. A
    // centre inside the box clamps to itself, which makes the gap -radius.
    const auto gap = [&](float t) {
        const glm::vec3 offset = origin + direction * t - box.center;
        const glm::vec3 local(glm::dot(offset, box.axes[0]), glm::dot(offset, box.axes[1]),
                              glm::dot(offset, box.axes[2]));
        return glm::length(local - glm::clamp(local, -box.halfExtents, box.halfExtents)) - radius;
    };
    // Over a reach of 0.3 each step is 0.000075, a hundredth of r.
    constexpr int samples = 4000;
    float before = 0.0f;
    for (int i = 1; i <= samples; ++i) {
        const float t = maxDistance * float(i) / samples;
        if (gap(t) <= 0.0f) {
            float lo = before;
            float hi = t;
            // The touch stays between lo and hi: hi moves only to places where the gap is closed,
            // so the value returned is on the touching side. Forty halvings shrink the stretch
            // below what a float can tell apart.
            for (int k = 0; k < 40; ++k) {
                const float mid = (lo + hi) / 2;
                (gap(mid) <= 0.0f ? hi : lo) = mid;
            }
            return hi;
        }
        before = t;
    }
    return std::nullopt;
}

TEST(SphereSweep, AgreesWithMarchingAlongTheRayForTurnedBoxesFromAllSides) {
    // The seed is fixed, so the index printed by a failure leads back to the same case on the next
    // run. Adding or removing a draw shifts all the cases after it.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 degrees =
            i % 3 == 0 ? glm::vec3(0.0f) : glm::vec3(unit(random), unit(random), unit(random)) * 180.0f;
        WorldShape box = cube(0.05f, {}, degrees);
        // Half extents run from 0.01 to 0.06, independently for each axis, so flat and long boxes
        // occur too.
        box.halfExtents =
            glm::vec3(0.01f) + glm::abs(glm::vec3(unit(random), unit(random), unit(random))) * 0.05f;
        const glm::vec3 origin = glm::vec3(unit(random), unit(random), unit(random)) * 0.12f;
        if (glm::length(origin) < 0.1f) {
            continue; // starts against the box, another test's business
        }
        // Aimed near the box, so that rays pass faces, edges and corners closely.
        const glm::vec3 direction =
            glm::normalize(-origin + glm::vec3(unit(random), unit(random), unit(random)) * 0.07f);
        const float radius = r * (1.0f + 2.0f * std::abs(unit(random)));
        const std::optional<SweepContact> hit = sweepSphere(box, origin, radius, direction, 0.3f);
        const std::optional<float> expected = firstTouch(box, origin, radius, direction, 0.3f);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << i;
        if (hit) {
            ++hits;
            EXPECT_NEAR(hit->distance, *expected, 1e-5f) << i;
        }
    }
    // Without this the test would also pass if both methods missed every box.
    EXPECT_GT(hits, 100); // the cases do hit
}

TEST(ShapeOverlap, FindsTheSeparatingAxisAmongFacesAndEdges) {
    const float diagonal = 0.05f * std::sqrt(2.0f);
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlaps;
    };
    const Case cases[] = {
        {"faces touching", cube(0.05f), cube(0.05f, {0.1f, 0, 0}), true},
        {"faces apart", cube(0.05f), cube(0.05f, {0.1001f, 0, 0}), false},
        {"corner into a face", cube(0.05f), cube(0.05f, {0.05f + diagonal - 0.001f, 0, 0}, {0, 45, 0}), true},
        {"corner short of a face", cube(0.05f), cube(0.05f, {0.05f + diagonal + 0.001f, 0, 0}, {0, 45, 0}),
         false},
        // Crossed edges: only the axis across both edges separates these.
        {"edges crossing apart", cube(0.05f, {}, {0, 45, 0}),
         cube(0.05f, {2 * diagonal + 0.001f, 0, 0}, {0, 0, 45}), false},
        {"edges crossing into each other", cube(0.05f, {}, {0, 45, 0}),
         cube(0.05f, {2 * diagonal - 0.001f, 0, 0}, {0, 0, 45}), true},
        // The centre of one inside the other (either way round, one of the two orders takes the
        // short way): inside a face, or standing out of it.
        {"small box inside a turned one", cube(0.05f, {}, {0, 30, 0}),
         cube(0.01f, {0.02f, 0.01f, 0}, {10, 45, 0}), true},
        {"centre just inside a face", cube(0.05f), cube(0.02f, {0.0499f, 0, 0}, {0, 45, 0}), true},
        {"ball near a corner", cube(0.05f), ball(0.01f, glm::vec3(0.05f + 0.0057f)), true},
        {"ball off a corner", cube(0.05f), ball(0.01f, glm::vec3(0.05f + 0.0058f)), false},
        {"balls touching", ball(0.01f, {}), ball(0.02f, {0.03f, 0, 0}), true},
        {"balls apart", ball(0.01f, {}), ball(0.02f, {0.0301f, 0, 0}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlaps) << c.name;
        // The answer must not depend on which shape comes first, although a box and a ball, or two
        // boxes, play different parts in the calculation.
        EXPECT_EQ(overlaps(c.b, c.a), c.overlaps) << c.name << ", swapped";
    }
}

TEST(WorldShape, TakesScaleAndCentreFromTheObject) {
    BoxCollider box;
    box.setSize({0.05f, 0.04f, 0.1f});
    box.setCenter({0.01f, 0, 0});
    // The scale applies before the translation, so the collider's centre goes from x = 0.01 to
    // 0.02 and then to 1.02. The size 0.05 doubles to 0.1, which gives a half extent of 0.05.
    const glm::mat4 stretched = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, -1.0f)); // mirrored in z
    const WorldShape shape = worldShapeOf(box, stretched);
    expectNear(shape.center, {1.02f, 0, 0}, 1e-6f, "centre");
    expectNear(shape.halfExtents, {0.05f, 0.02f, 0.05f}, 1e-6f, "half extents");
    // A mirrored axis would turn the determinant negative. The mirroring must not reach the axes,
    // and the half extents above stay positive as well.
    EXPECT_GT(glm::determinant(shape.axes), 0.0f); // still a rotation
    const Aabb bounds = boundsOf(shape);
    expectNear(bounds.min, {0.97f, -0.02f, -0.05f}, 1e-6f, "bounds");

    SphereCollider sphere;
    sphere.setRadius(0.01f);
    EXPECT_FLOAT_EQ(worldShapeOf(sphere, stretched).radius, 0.02f); // the largest axis
}

} // namespace
