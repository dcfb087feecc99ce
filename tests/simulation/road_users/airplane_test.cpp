#include <functional>

#include <gtest/gtest.h>

#include "platform/animation/spline.h"
#include "road_users/airplane.h"
#include "simulation/cars/traffic_fixture.h"

namespace CarsTesting {
namespace {

using Verkado::Airplane;

// Airfield: a plane that rolls straight from x = -0.5 to 0.5 every 5 s, and one that taxis along a
// curved spline 6 units long when told to.
class AirplaneTest : public TrafficTest {
protected:
    void SetUp() override { load("Airfield"); }

    Airplane& airplane(const std::string& name) { return component<Airplane>(name); }
    Platform::SceneObject& plane(const std::string& name) { return find(name + "/Plane"); }
    // Frames of 1/60 s until the check holds; the seconds it took, or -1 after `limit` seconds.
    float secondsUntil(const std::function<bool()>& check, float limit = 30.0f) {
        for (int frame = 0; frame <= limit * 60.0f; ++frame) {
            if (check()) {
                return static_cast<float>(frame) / 60.0f;
            }
            engine().steps(1);
        }
        return -1.0f;
    }
};

TEST_F(AirplaneTest, AStraightPlaneRollsFromItsStartToItsEndAndComesBackAfterItsDelay) {
    engine().steps(1);
    EXPECT_FALSE(plane("Straight").activeSelf());
    EXPECT_NEAR(secondsUntil([&] { return plane("Straight").activeSelf(); }), 5.0f, 0.03f);
    EXPECT_NEAR(plane("Straight").transform().localPosition().x, -0.5f, 0.01f);
    // Within sqrt(0.05) of its end after (1 - sqrt(0.05)) / 0.3825 s.
    EXPECT_NEAR(secondsUntil([&] { return !plane("Straight").activeSelf(); }), 2.03f, 0.03f);
    EXPECT_TRUE(airplane("Straight").Busy()) << "its next run is scheduled";
    EXPECT_NEAR(secondsUntil([&] { return plane("Straight").activeSelf(); }), 5.0f, 0.03f);
}

// A plane already past its end (here the end is put 0.3 behind it), out of its reach, ends its run.
TEST_F(AirplaneTest, AStraightPlanePastItsEndStillEndsItsRun) {
    engine().steps(1);
    ASSERT_GE(secondsUntil([&] { return plane("Straight").activeSelf(); }), 0.0f);
    engine().steps(10);
    const float x = plane("Straight").transform().localPosition().x;
    find("Straight/End").transform().setLocalPosition({x - 0.3f, 0.0f, 0.0f});
    engine().steps(1, 0.25);
    EXPECT_FALSE(plane("Straight").activeSelf()) << "past its end, it ends its run";
}

TEST_F(AirplaneTest, ASplinePlaneEndsItsRunWhenItsWaypointReachesTheEndNotThePlane) {
    airplane("Curved").SetIsControlled(true);
    engine().steps(1);
    airplane("Curved").StartMoving(0.0f);
    engine().steps(1);
    ASSERT_TRUE(plane("Curved").activeSelf());
    const Platform::Spline& route = component<Platform::Spline>("Curved");
    EXPECT_NEAR(glm::distance(plane("Curved").transform().localPosition(), route.positionAt(0.02f)), 0.0f,
                0.01f);

    glm::vec3 last{0.0f};
    ASSERT_GE(secondsUntil([&] {
                  last = plane("Curved").transform().position();
                  return !plane("Curved").activeSelf();
              }),
              0.0f);
    EXPECT_GE(airplane("Curved").SplinePercent(), 100.0f);
    const float short_ = glm::distance(last, route.positionAt(1.0f));
    EXPECT_GT(short_, 0.01f) << "it stopped short of the spline's last point";
    EXPECT_LT(short_, 0.1f);
    EXPECT_FALSE(airplane("Curved").Busy());
    engine().steps(120);
    EXPECT_FALSE(plane("Curved").activeSelf()) << "a controlled plane waits to be told";
}

} // namespace
} // namespace CarsTesting
