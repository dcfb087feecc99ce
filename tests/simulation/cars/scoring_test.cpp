#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "progress/car_factory.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/constant.h"
#include "simulation/lanes/path.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;

class CarScoringTest : public TrafficTest {
protected:
    void driveUntilFrontIsAt(const Cars& car, float z) {
        for (int step = 0; step < 500 && car.CarFront().z < z; ++step) {
            physicsSteps(1);
        }
    }
};

// Two parallel lanes through one "NearEnd" volume and one road end: the white lane counts, the black
// one does not. Keys lie on each lane.
TEST_F(CarScoringTest, OnlyACountingCarScoresAtNearEndAndPicksUpTheKey) {
    load("Scoring");
    physicsSteps(2);
    auto& whiteLane = component<Verkado::Path>("WhiteLane");
    auto& blackLane = component<Verkado::Path>("BlackLane");
    ASSERT_EQ(cars().size(), 2u);
    Cars* white = cars()[0]->CurrentPath() == &whiteLane ? cars()[0] : cars()[1];
    Cars* black = cars()[0]->CurrentPath() == &whiteLane ? cars()[1] : cars()[0];
    ASSERT_EQ(black->CurrentPath(), &blackLane);
    const auto& factory = component<Verkado::CarFactory>("Level");

    driveUntilFrontIsAt(*white, 0.2f);
    EXPECT_FALSE(factory.m_roadKeyCollected) << "the black car drove through its key";
    driveUntilFrontIsAt(*white, 0.7f);
    EXPECT_TRUE(factory.m_roadKeyCollected) << "the white car drove through its key";

    driveUntilFrontIsAt(*white, 1.3f);
    EXPECT_EQ(level().CurrentScore(), 1);
    EXPECT_EQ(whiteLane.CarsSpawned(), 0) << "a counting car gives its lane's place back at its destination";
    EXPECT_EQ(blackLane.CarsSpawned(), 1) << "a black car keeps it until it leaves the level";
    EXPECT_TRUE(white->m_carStatus->activeSelf());
    EXPECT_TRUE(white->m_carStatus->getComponent<Platform::Animator>()->isInState("Tick"));
    EXPECT_FALSE(black->m_carStatus->activeSelf());
    EXPECT_EQ(white->CurrentCarStatus(), Verkado::CarStatus::Normal) << "scoring keeps the status";

    seconds(1.5f);
    EXPECT_FALSE(white->object().activeSelf()) << "back in the pool after the road end";
    EXPECT_FALSE(black->object().activeSelf());
    EXPECT_EQ(blackLane.CarsSpawned(), 0);
    EXPECT_EQ(whiteLane.CarsSpawned(), 0);
    EXPECT_EQ(level().CurrentScore(), 1);
    EXPECT_EQ(level().GetAccidentCount(), 0);
}

// NearEndTwice.json: a white lane through two overlapping "NearEnd" volumes; TwoColliderCar.json: one
// volume, and cars with a second collider on the roof, so that each volume is heard once per collider.
TEST_F(CarScoringTest, ACarScoresOnceHoweverManyNearEndNotificationsItHears) {
    for (const char* scene : {"NearEndTwice", "TwoColliderCar"}) {
        SCOPED_TRACE(scene);
        load(scene);
        physicsSteps(2);
        ASSERT_EQ(cars().size(), 1u);
        Cars& first = *cars()[0];
        auto& lane = component<Verkado::Path>("WhiteLane");
        // A second car behind it, so that a second give-back of the lane's place would show.
        driveUntilFrontIsAt(first, 0.0f);
        ASSERT_NE(lane.CreateCar(0.0f), nullptr);
        driveUntilFrontIsAt(first, 1.4f);
        EXPECT_EQ(level().CurrentScore(), 1);
        EXPECT_EQ(lane.CarsSpawned(), 1);
        EXPECT_TRUE(first.object().activeSelf()) << "still on the road: its lane's start was left once";
    }
}

} // namespace
} // namespace CarsTesting
