#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/animation/spline.h"
#include "platform/physics/rigid_body.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/path.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;

class CarSplineDrivingTest : public TrafficTest {
protected:
    Cars& carOf(const char* lane) {
        const auto& path = component<Verkado::Path>(lane);
        for (Cars* car : cars()) {
            if (car->CurrentPath() == &path) {
                return *car;
            }
        }
        ADD_FAILURE() << "no car on " << lane;
        return *cars().front();
    }
};

// What a car did on its lane: its sharpest turn between two physics steps, and whether it ever headed
// against the way it was going.
struct Drive {
    Cars* car;
    glm::vec3 heading;
    float sharpestTurnDegrees = 0.0f;
    bool turnedBack = false;

    void observe() {
        if (!car->enabled()) {
            return;
        }
        const float cosine = std::clamp(glm::dot(heading, car->m_direction), -1.0f, 1.0f);
        sharpestTurnDegrees = std::max(sharpestTurnDegrees, glm::degrees(std::acos(cosine)));
        turnedBack = turnedBack || cosine < 0.0f;
        heading = car->m_direction;
    }
};

// The waypoint a car steers for moves on by a quarter percent of the lane per physics step at most: on a
// lane long enough (14 units) it stays ahead of the car, on a short one (2 units) the car overtakes it
// and turns back towards it.
TEST_F(CarSplineDrivingTest, ACarFollowsALongEnoughSplineSmoothlyToItsEnd) {
    load("Splines");
    physicsSteps(2);
    Drive longLane{&carOf("LongLane"), carOf("LongLane").m_direction};
    Drive shortLane{&carOf("ShortLane"), carOf("ShortLane").m_direction};
    for (int step = 0; step < 1500 && longLane.car->enabled(); ++step) {
        physicsSteps(1);
        longLane.observe();
        shortLane.observe();
    }
    EXPECT_FALSE(longLane.turnedBack);
    EXPECT_LT(longLane.sharpestTurnDegrees, 5.0f);
    EXPECT_FALSE(longLane.car->enabled()) << "it reached the end of its lane";
    EXPECT_TRUE(shortLane.turnedBack);
}

TEST_F(CarSplineDrivingTest, AtTheEndOfItsSplineTheCarRollsOnWithItsLastVelocity) {
    load("Splines");
    physicsSteps(2);
    Cars& car = carOf("LongLane");
    auto* body = car.getComponent<Platform::RigidBody>();
    for (int i = 0; i < 1500 && car.enabled(); ++i) {
        physicsSteps(1);
    }
    ASSERT_FALSE(car.enabled()) << "the car component switched itself off";
    const glm::vec3 end = component<Verkado::Path>("LongLane").spline->positionAt(1.0f);
    EXPECT_LT(glm::distance(car.transform().position(), end), 2.0f * Cars::WaypointPrecision);
    const glm::vec3 last = body->velocity();
    EXPECT_GT(glm::length(last), 0.5f);
    const glm::vec3 before = car.transform().position();
    physicsSteps(5);
    EXPECT_GT(glm::dot(car.transform().position() - before, glm::normalize(last)), 0.05f)
        << "nothing steers or stops it any more";
}

} // namespace
} // namespace CarsTesting
