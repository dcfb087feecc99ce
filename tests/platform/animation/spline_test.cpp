#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "platform/animation/spline.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

class SplineTest : public ::testing::Test {
protected:
    Spline& makeSpline(std::vector<glm::vec3> points, bool closed = false) {
        Spline& spline = *t.world().createObject("Path").addComponent<Spline>();
        spline.points = std::move(points);
        spline.closed = closed;
        return spline;
    }

    Testing::TestEngine t;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Equal steps of fraction must be equal steps along the curve, however the anchors are spaced.
void expectEvenlyDistributed(const Spline& spline) {
    const float step = spline.length() / 100.0f;
    for (int i = 0; i < 100; ++i) {
        const float gap = glm::distance(spline.positionAt(i / 100.0f), spline.positionAt((i + 1) / 100.0f));
        EXPECT_NEAR(gap, step, step * 0.02f) << "between fractions " << i << " and " << i + 1 << " %";
    }
}

} // namespace

TEST_F(SplineTest, StraightLineWithUnevenAnchorsAnswersLikeTheLine) {
    Spline& line = makeSpline({{0, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(line.length(), 3.0f, 1e-4f);
    EXPECT_EQ(line.positionAt(0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(line.positionAt(1.0f), glm::vec3(3, 0, 0));
    expectNear(line.positionAt(0.5f), {1.5f, 0, 0}, 1e-4f);
    expectNear(line.positionAt(0.02f), {0.06f, 0, 0}, 1e-4f);
    expectEvenlyDistributed(line);

    // The search runs over 100 divisions: x = 1 lies at 33.3 %, whose nearest division is 33 %.
    EXPECT_NEAR(line.closestFraction({1.0f, 0.5f, -0.2f}), 0.33f, 1e-6f);
    EXPECT_NEAR(line.closestFraction({-4.0f, 0, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(line.closestFraction({9.0f, 0, 0}), 1.0f, 1e-6f);
    // x = 1.2 is the sample at 40 %; height never counts.
    EXPECT_NEAR(line.percentageOfPoint({1.2f, 5.0f, 0.3f}), 0.3f, 1e-4f);

    // An open curve answers its ends outside 0..1.
    EXPECT_EQ(line.positionAt(-0.5f), glm::vec3(0, 0, 0));
    EXPECT_EQ(line.positionAt(1.5f), glm::vec3(3, 0, 0));
}

TEST_F(SplineTest, RightAngleIsSymmetricAndPassesThroughTheCorner) {
    Spline& corner = makeSpline({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    // The curve runs through the corner, so it is at least as long as the two legs, and rounds it only a
    // little.
    EXPECT_GT(corner.length(), 2.0f);
    EXPECT_LT(corner.length(), 2.2f);
    expectNear(corner.positionAt(0.5f), {1, 0, 0}, 1e-3f);
    expectEvenlyDistributed(corner);

    EXPECT_NEAR(corner.closestFraction({1, 0, 0}), 0.5f, 1e-3f);
    EXPECT_NEAR(corner.closestFraction({1.3f, 0, -0.3f}), 0.5f, 1e-3f); // outside the corner, on its diagonal
    EXPECT_NEAR(corner.percentageOfPoint({1, 3, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(corner.percentageOfPoint({0, 0, -0.25f}), 0.25f, 1e-4f);
}

TEST_F(SplineTest, ClosedCurveThroughACircleOfAnchors) {
    std::vector<glm::vec3> anchors;
    for (int k = 0; k < 8; ++k) {
        const float angle = glm::two_pi<float>() * k / 8.0f;
        anchors.push_back({std::cos(angle), 0.0f, std::sin(angle)});
    }
    Spline& circle = makeSpline(anchors, true);
    EXPECT_NEAR(circle.length(), glm::two_pi<float>(), glm::two_pi<float>() * 0.01f);
    for (int k = 0; k < 8; ++k) {
        expectNear(circle.positionAt(k / 8.0f), anchors[k], 1e-3f);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(glm::length(circle.positionAt(i / 100.0f)), 1.0f, 0.01f);
    }
    expectEvenlyDistributed(circle);
    expectNear(circle.positionAt(1.0f), anchors[0], 1e-5f);
    expectNear(circle.positionAt(1.25f), circle.positionAt(0.25f), 1e-5f); // round again

    // Just before the start, nearer the join than the last division but one: 0 and 1 are the same point.
    const glm::vec3 justBefore = circle.positionAt(0.997f) * 1.5f;
    EXPECT_EQ(circle.closestFraction(justBefore), 0.0f);
    EXPECT_NEAR(circle.closestFraction(circle.positionAt(0.988f) * 1.5f), 0.99f, 1e-6f);
    EXPECT_NEAR(circle.percentageOfPoint({0, 7, 0}), 1.0f, 0.01f);
}

TEST_F(SplineTest, AnswersInWorldSpaceAndFollowsChangesOfPlacementAndAnchors) {
    Spline& line = makeSpline({{0, 0, 0}, {1, 0, 0}});
    Transform& placement = line.transform();
    placement.setLocalPosition({10, 0, 0});
    placement.setLocalEulerAngles({0, 90, 0});
    placement.setLocalScale(glm::vec3(2.0f));
    EXPECT_NEAR(line.length(), 2.0f, 1e-4f);
    expectNear(line.positionAt(0.0f), {10, 0, 0}, 1e-5f);
    expectNear(line.positionAt(1.0f), placement.transformPoint({1, 0, 0}), 1e-5f);
    EXPECT_NEAR(line.closestFraction(placement.transformPoint({0.25f, 0, 0})), 0.25f, 1e-4f);

    line.points.push_back({1, 0, 1});
    EXPECT_GT(line.length(), 4.0f);
    placement.setLocalScale(glm::vec3(1.0f));
    EXPECT_GT(line.length(), 2.0f);
    EXPECT_LT(line.length(), 2.2f);
}

TEST_F(SplineTest, TooFewAnchorsLogAnErrorAndAnswerThePointItself) {
    LogCapture log;
    Spline& dot = makeSpline({{1, 2, 3}, {1, 2, 3}}); // the repeat adds nothing
    dot.transform().setLocalPosition({1, 0, 0});
    EXPECT_EQ(dot.length(), 0.0f);
    EXPECT_EQ(dot.positionAt(0.5f), glm::vec3(2, 2, 3));
    EXPECT_EQ(dot.closestFraction({5, 5, 5}), 0.0f);
    EXPECT_NEAR(dot.percentageOfPoint({2, 0, 7}), 4.0f, 1e-5f);
    EXPECT_EQ(log.count(LogLevel::Error), 1); // once, not per query
    EXPECT_TRUE(log.contains("Spline on Path has 1 distinct anchor point(s)"));

    Spline& empty = makeSpline({});
    empty.transform().setLocalPosition({4, 0, 0});
    EXPECT_EQ(empty.positionAt(0.3f), glm::vec3(4, 0, 0));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST_F(SplineTest, ACursorAnswersWhatPositionAtAnswersWhereverItGoesAndWhateverChanges) {
    Spline& lane = makeSpline({{0, 0, 0}, {1, 0, 0.5f}, {2, 0, -0.5f}, {3, 0, 0}, {3.5f, 0, 2}});
    Spline& other = makeSpline({{0, 0, 0}, {0, 1, 1}});
    SplineCursor cursor;
    // Forward in a car's small steps, then back, past both ends, and onto another curve.
    for (int step = 0; step <= 420; ++step) {
        const float fraction = static_cast<float>(step) * 0.0025f;
        ASSERT_EQ(cursor.pointAt(lane, fraction), lane.positionAt(fraction)) << "fraction " << fraction;
    }
    for (const float fraction : {0.7f, 0.2f, 0.9f, -0.5f, 1.5f, 0.35f}) {
        EXPECT_EQ(cursor.pointAt(lane, fraction), lane.positionAt(fraction)) << "fraction " << fraction;
    }
    EXPECT_EQ(cursor.pointAt(other, 0.35f), other.positionAt(0.35f));
    EXPECT_EQ(cursor.pointAt(lane, 0.35f), lane.positionAt(0.35f));
    // The curve moved, then reshaped, at the fraction the cursor holds.
    lane.transform().setPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(cursor.pointAt(lane, 0.35f), lane.positionAt(0.35f));
    expectNear(cursor.pointAt(lane, 0.0f), {1.0f, 2.0f, 3.0f}, 1e-6f);
    lane.points[1].z = 2.0f;
    EXPECT_EQ(cursor.pointAt(lane, 0.35f), lane.positionAt(0.35f));
}
