#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_contacts.h"

using namespace Platform;

namespace {

constexpr float reach = 0.08f;

OrientedBox box(const btVector3& centre, const btVector3& half,
                const btQuaternion& rotation = btQuaternion::getIdentity()) {
    return {centre, btMatrix3x3(rotation), half};
}

const OrientedBox road = box({0, -0.05f, 0}, {1, 0.05f, 1});
const btVector3 carHalf(0.025f, 0.02f, 0.05f);

// The contact points as seen in the tests: sorted, so that the order of corners does not matter.
std::vector<btVector3> sorted(const BoxContacts& contacts) {
    std::vector<btVector3> points(contacts.pointsOnB, contacts.pointsOnB + contacts.count);
    std::sort(points.begin(), points.end(), [](const btVector3& a, const btVector3& b) {
        return std::tie(a[0], a[1], a[2]) < std::tie(b[0], b[1], b[2]);
    });
    return points;
}

void expectPoints(const BoxContacts& contacts, std::vector<btVector3> expected) {
    std::sort(expected.begin(), expected.end(), [](const btVector3& a, const btVector3& b) {
        return std::tie(a[0], a[1], a[2]) < std::tie(b[0], b[1], b[2]);
    });
    const std::vector<btVector3> actual = sorted(contacts);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_LT(actual[i].distance(expected[i]), 1e-6f)
            << i << ": " << actual[i].x() << " " << actual[i].y() << " " << actual[i].z();
    }
}

TEST(BoxContacts, CarJustAboveTheRoadGetsItsFourCornersAsReachingPoints) {
    const OrientedBox car = box({0, 0.021f, 0}, carHalf);
    BoxContacts contacts;
    ASSERT_TRUE(findBoxContacts(road, car, reach, contacts));
    EXPECT_LT(contacts.normalOnB.distance(btVector3(0, -1, 0)), 1e-6f); // from the car towards the road
    expectPoints(contacts, {{0.025f, 0.001f, 0.05f},
                            {-0.025f, 0.001f, 0.05f},
                            {0.025f, 0.001f, -0.05f},
                            {-0.025f, 0.001f, -0.05f}});
    for (int i = 0; i < contacts.count; ++i) {
        EXPECT_NEAR(contacts.distances[i], 0.001f, 1e-6f);
    }

    // The same pair the other way round: the points lie on the road now, the normal points up.
    ASSERT_TRUE(findBoxContacts(car, road, reach, contacts));
    EXPECT_LT(contacts.normalOnB.distance(btVector3(0, 1, 0)), 1e-6f);
    expectPoints(contacts,
                 {{0.025f, 0, 0.05f}, {-0.025f, 0, 0.05f}, {0.025f, 0, -0.05f}, {-0.025f, 0, -0.05f}});

    EXPECT_FALSE(findBoxContacts(road, box({0, 0.02f + reach + 0.001f, 0}, carHalf), reach, contacts));
}

TEST(BoxContacts, OverhangIsClippedToTheReferenceFaceAndDepthIsNegative) {
    // Half the car hangs over the road's end at z = 1, sunk 0.002 into it.
    const OrientedBox car = box({0, 0.018f, 1.0f}, carHalf);
    BoxContacts contacts;
    ASSERT_TRUE(findBoxContacts(road, car, reach, contacts));
    expectPoints(contacts, {{0.025f, -0.002f, 1.0f},
                            {-0.025f, -0.002f, 1.0f},
                            {0.025f, -0.002f, 0.95f},
                            {-0.025f, -0.002f, 0.95f}});
    for (int i = 0; i < contacts.count; ++i) {
        EXPECT_NEAR(contacts.distances[i], -0.002f, 1e-6f);
    }
}

TEST(BoxContacts, TurnedCarStillRestsOnItsCorners) {
    const OrientedBox car = box({0, 0.02f, 0}, carHalf, btQuaternion(btVector3(0, 1, 0), SIMD_PI / 6));
    BoxContacts contacts;
    ASSERT_TRUE(findBoxContacts(road, car, reach, contacts));
    EXPECT_EQ(contacts.count, 4);
    EXPECT_LT(contacts.normalOnB.distance(btVector3(0, -1, 0)), 1e-6f);
    for (int i = 0; i < contacts.count; ++i) {
        EXPECT_NEAR(contacts.distances[i], 0.0f, 1e-6f);
        EXPECT_NEAR(contacts.pointsOnB[i].length(), std::sqrt(0.025f * 0.025f + 0.05f * 0.05f), 1e-5f);
    }
}

TEST(BoxContacts, CrossedEdgesMeetInOnePointAcrossBothEdges) {
    const float diagonal = 0.05f * std::sqrt(2.0f);
    const OrientedBox a =
        box({0, 0, 0}, btVector3(0.05f, 0.05f, 0.05f), btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4));
    const OrientedBox b = box({2 * diagonal + 0.003f, 0.01f, 0.02f}, btVector3(0.05f, 0.05f, 0.05f),
                              btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4));
    BoxContacts contacts;
    ASSERT_TRUE(findBoxContacts(a, b, reach, contacts));
    ASSERT_EQ(contacts.count, 1);
    EXPECT_LT(contacts.normalOnB.distance(btVector3(-1, 0, 0)), 1e-5f);
    EXPECT_NEAR(contacts.distances[0], 0.003f, 1e-5f);
    // On b's edge (along z, at b's left), level with a's edge (along y, at a's right).
    EXPECT_LT(contacts.pointsOnB[0].distance(btVector3(diagonal + 0.003f, 0.01f, 0)), 1e-5f);
}

} // namespace

// What is kept of one pair's rotations must give, call after call, exactly what working everything out
// afresh gives: while the boxes only slide, and once either turns.
TEST(BoxContacts, KeptRotationsGiveTheSameContactsAsWorkingThemOutAfresh) {
    const btQuaternion turned(btVector3(0, 1, 0), 0.3f);
    const btQuaternion tipped(btVector3(1, 0, 1).normalized(), 0.2f);
    const std::vector<OrientedBox> cars = {
        box({0, 0.021f, 0}, carHalf),
        box({0.3f, 0.019f, -0.2f}, carHalf),          // slid, sunk a little
        box({0.3f, 0.019f, -0.2f}, carHalf, turned),  // then turned
        box({0.31f, 0.018f, -0.2f}, carHalf, turned), // slid again
        box({0.31f, 0.03f, -0.2f}, carHalf, tipped),  // tipped onto an edge
        box({0, 0.021f, 0}, carHalf),                 // back as it began
    };
    BoxPairRotation kept[2]; // one for each order of the pair
    for (std::size_t i = 0; i < cars.size(); ++i) {
        for (const bool roadFirst : {true, false}) {
            const OrientedBox& a = roadFirst ? road : cars[i];
            const OrientedBox& b = roadFirst ? cars[i] : road;
            BoxPairRotation fresh;
            BoxContacts expected;
            BoxContacts actual;
            const bool found = findBoxContacts(a, b, reach, expected, fresh);
            ASSERT_EQ(findBoxContacts(a, b, reach, actual, kept[roadFirst]), found) << i;
            ASSERT_EQ(actual.count, expected.count) << i;
            EXPECT_TRUE(actual.normalOnB == expected.normalOnB) << i;
            for (int p = 0; p < actual.count; ++p) {
                EXPECT_TRUE(actual.pointsOnB[p] == expected.pointsOnB[p]) << i << " point " << p;
                EXPECT_EQ(actual.distances[p], expected.distances[p]) << i << " point " << p;
            }
        }
    }
}
