/*
 * Plays through the hold that one car can place on another in a loaded two-lane scene. SetUp finds
 * both cars and gets them rolling; each test then freezes the white car behind the black one by
 * calling SetObstacleInCurve itself. One test ends the hold through ReleaseObstacle, the other by
 * sending the car through the pool.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/path.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;

class CarCurveFreezeTest : public TrafficTest {
protected:
    void SetUp() override {
        load("Scoring");
        physicsSteps(2);
        ASSERT_EQ(cars().size(), 2u);
        const auto& whiteLane = component<Verkado::Path>("WhiteLane");
        // Cars come in scene order, which says nothing about lanes, so the white car is picked by
        // its path.
        white = cars()[0]->CurrentPath() == &whiteLane ? cars()[0] : cars()[1];
        black = cars()[0] == white ? cars()[1] : cars()[0];
        physicsSteps(5);
    }
    float speedOf(const Cars& car) const {
        return glm::length(car.getComponent<Platform::RigidBody>()->velocity());
    }

    Cars* white = nullptr;
    Cars* black = nullptr;
};

// The curve trigger freezes a car behind the last car standing in the curve, and only that car's
// leaving releases it.
TEST_F(CarCurveFreezeTest, AFrozenCarStopsAtOnceAndOnlyTheCarItWaitsBehindReleasesIt) {
    ASSERT_GT(speedOf(*white), 1.0f);
    white->SetObstacleInCurve(black);
    EXPECT_FALSE(white->Moving());
    EXPECT_TRUE(white->IsWaiting());
    physicsSteps(2);
    EXPECT_LT(speedOf(*white), 0.01f) << "it stops where it is";

    // Naming any car but the one it waits behind, here itself, must be refused and leave it
    // standing.
    EXPECT_FALSE(white->ReleaseObstacle(white));
    physicsSteps(10);
    EXPECT_LT(speedOf(*white), 0.01f);

    EXPECT_TRUE(white->ReleaseObstacle(black));
    EXPECT_TRUE(white->Moving());
    EXPECT_FALSE(white->ReleaseObstacle(black)) << "released once";
    physicsSteps(40);
    EXPECT_GT(speedOf(*white), 1.0f);
}

TEST_F(CarCurveFreezeTest, AFrozenCarThatGoesBackToThePoolComesBackFree) {
    white->SetObstacleInCurve(black);
    // Taken before the car is destroyed, so that its object can still be checked for being
    // inactive rather than gone.
    Platform::SceneObject& instance = white->object();
    level().DestroyCar(*white);
    ASSERT_FALSE(instance.activeSelf());

    Cars* reused = component<Verkado::Path>("WhiteLane").CreateCar(0.0f);
    ASSERT_EQ(reused, white) << "the pool gives the same car back";
    EXPECT_TRUE(reused->Moving());
    EXPECT_FALSE(reused->IsWaiting());
    EXPECT_FALSE(reused->ReleaseObstacle(black)) << "nothing holds it any more";
}

} // namespace
} // namespace CarsTesting
