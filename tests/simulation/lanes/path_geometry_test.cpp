#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/animation/spline.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "simulation/lanes/path.h"
#include "support/test_engine.h"

using Verkado::Path;

namespace {

class PathGeometryTest : public ::testing::Test {
protected:
    // A spline lane from (1, 0, 0) running 2 units along +z.
    Path& splineLane() {
        Platform::SceneObject& made = t.world().createObject("SplineLane");
        made.transform().setPosition({1, 0, 0});
        made.addComponent<Platform::Spline>()->points = {{0, 0, 0}, {0, 0, 2}};
        return *made.addComponent<Path>();
    }
    // A straight lane from (0, 0, 0) towards its child at (3, 0, 4).
    Path& childLane() {
        Platform::SceneObject& made = t.world().createObject("ChildLane");
        t.world().createObject("Towards", &made).transform().setPosition({3, 0, 4});
        Path& lane = *made.addComponent<Path>();
        lane.Mode = Path::FollowMode::Child;
        return lane;
    }
    static void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_LT(glm::distance(actual, expected), tolerance)
            << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    Testing::TestEngine t;
};

TEST_F(PathGeometryTest, AChildLaneRunsStraightTowardsItsChild) {
    Path& lane = childLane();
    t.step();
    expectNear(lane.CorrectDirection(), {0.6f, 0, 0.8f});
    expectNear(lane.GetPointDistanceAway({3, 0, 4}, 2.5f), {1.5f, 0, 2});
    // Back past the lane's start, along the same line.
    expectNear(lane.GetPointDistanceAway({0, 0, 0}, 5.0f), {-3, 0, -4});
    // Measured to the whole line, in x and z only.
    EXPECT_NEAR(lane.GetDistanceFromPointToPath({6, 5, 8}), 0.0f, 1e-5f);
    EXPECT_NEAR(lane.GetDistanceFromPointToPath({4, 0, -3}), 5.0f, 1e-5f);
}

TEST_F(PathGeometryTest, ASplineLaneStartsAlongItsCurveAndStepsBackAlongIt) {
    Path& lane = splineLane();
    t.step();
    expectNear(lane.CorrectDirection(), {0, 0, 1});
    expectNear(lane.GetPointDistanceAway({1, 0, 1.5f}, 0.5f), {1, 0, 1});
    // Back past the start the spline answers its first point.
    expectNear(lane.GetPointDistanceAway({1, 0, 0.2f}, 0.5f), {1, 0, 0});
    // From the nearest of its samples (every 0.02 units here, so 0.01 short of this point), in x and z.
    EXPECT_NEAR(lane.GetDistanceFromPointToPath({1.05f, 3, 1.01f}), std::hypot(0.05f, 0.01f), 1e-4f);
}

TEST_F(PathGeometryTest, ALaneWithoutItsGeometryIsReportedOnceAndDrivesStraightAhead) {
    Platform::LogCapture log;
    Platform::SceneObject& noSpline = t.world().createObject("NoSpline");
    Path& splineless = *noSpline.addComponent<Path>();
    Platform::SceneObject& noChild = t.world().createObject("NoChild");
    Path& childless = *noChild.addComponent<Path>();
    childless.Mode = Path::FollowMode::Child;
    t.step();
    for (Path* lane : {&splineless, &childless}) {
        expectNear(lane->CorrectDirection(), {0, 0, 1});
        expectNear(lane->GetPointDistanceAway({0, 0, 1}, 0.25f), {0, 0, 0.75f});
        EXPECT_EQ(lane->GetDistanceFromPointToPath({0, 0, 0}), std::numeric_limits<float>::infinity())
            << "no light finds it";
    }
    EXPECT_TRUE(log.contains("Lane NoSpline is in Spline mode but has no Spline component"));
    EXPECT_TRUE(log.contains("Lane NoChild is in Child mode but has no child object to point at"));
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 2);
}

} // namespace
