/*
 * Checks a crossing's pedestrian count and its choice of stop position on objects built in code,
 * without loading a scene. Each test makes its own crossing, and those that need a path attach it
 * by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "road_users/pedestrian_path.h"
#include "simulation/lanes/cross_walk.h"
#include "support/test_engine.h"

namespace {

class CrossWalkTest : public ::testing::Test {
protected:
    Verkado::CrossWalk& crossWalk() {
        // The object's name matters: the missing-path message checked below contains it.
        return *t.world().createObject("CrossWalk").addComponent<Verkado::CrossWalk>();
    }
    Platform::SceneObject& point(const glm::vec3& at) {
        Platform::SceneObject& made = t.world().createObject("Stop");
        made.transform().setPosition(at);
        return made;
    }

    Testing::TestEngine t;
};

TEST_F(CrossWalkTest, ItCountsThePedestriansOnItAndNeverGoesBelowNone) {
    Verkado::CrossWalk& crossing = crossWalk();
    EXPECT_FALSE(crossing.HasPedestrians());
    crossing.OnPedestrianAdded();
    crossing.OnPedestrianAdded();
    crossing.OnPedestrianRemoved();
    EXPECT_TRUE(crossing.HasPedestrians());
    crossing.OnPedestrianRemoved();
    EXPECT_FALSE(crossing.HasPedestrians());
    // A stray removal is ignored: the next pedestrian counts again.
    crossing.OnPedestrianRemoved();
    EXPECT_EQ(crossing.CrossingPedestrians(), 0);
    // Had the stray removal taken the count to -1, this pedestrian would only bring it back to 0
    // and the crossing would look empty.
    crossing.OnPedestrianAdded();
    EXPECT_TRUE(crossing.HasPedestrians());
}

TEST_F(CrossWalkTest, CarsStopAtThePathsStopPositionNearestToThem) {
    Verkado::CrossWalk& crossing = crossWalk();
    auto& path = *t.world().createObject("Path").addComponent<Verkado::PedestrianPath>();
    // The order decides ties: a car at x 0.3, z 0 is about 0.36 from both points and must get the
    // first, at z -0.2.
    path.StopPositions = {&point({0, 0, -0.2f}), &point({0, 0, 0.2f})};
    crossing.m_path = &path;
    struct Case {
        glm::vec3 car;
        glm::vec3 stop;
    };
    for (const Case& c : {Case{{0.1f, 0, -0.5f}, {0, 0, -0.2f}}, Case{{0, 0, 0.5f}, {0, 0, 0.2f}},
                          Case{{0.3f, 0, 0}, {0, 0, -0.2f}}}) { // equally far: the earlier one
        EXPECT_EQ(crossing.GetClosestStopPositions(c.car), c.stop) << c.car.x << " " << c.car.z;
    }
}

TEST_F(CrossWalkTest, ACrossingWithoutItsPathIsReportedAndCarsStopWhereTheyAre) {
    // The capture has to exist before the lookup that logs the message.
    Platform::LogCapture log;
    Verkado::CrossWalk& crossing = crossWalk();
    const glm::vec3 car{1, 0, 2};
    // m_path is left unset here, so the car's own position comes back as its stop position.
    EXPECT_EQ(crossing.GetClosestStopPositions(car), car);
    EXPECT_TRUE(log.contains("Crosswalk CrossWalk has no m_path: cars cannot find its stop positions"));
}

} // namespace
