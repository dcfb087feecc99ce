/*
 * Runs pedestrians and cars together over one crossing and checks that each side waits for the
 * other. The route sends out groups of walkers, the crossing counts those on it, and the car reads
 * as stopped or moving. The tests advance in fixed steps of 0.02 s and mostly wait for a condition
 * with a time limit, because the exact step of an event is not fixed. Where cars would disturb the
 * walkers, the white lane is switched off before the first step.
 */
#include <gtest/gtest.h>

#include "road_users/pedestrian.h"
#include "road_users/pedestrian_path.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/cross_walk.h"
#include "simulation/lights/traffic_light.h"

namespace CarsTesting {
namespace {

using Verkado::Pedestrian;
using Verkado::PedestrianPath;

// Walkers: a route across a white lane at z = 0 that sends a group of three walkers 1 s after the
// start and after each group, 0.4 s apart; the lane's first car sets off 4 units before the crossing
// towards a red light just past it, which would hold it on the crossing.
class PedestrianTest : public TrafficTest {
protected:
    void SetUp() override { load("Walkers"); }

    PedestrianPath& route() { return component<PedestrianPath>("Route"); }
    Verkado::CrossWalk& crossing() { return component<Verkado::CrossWalk>("Crossing"); }
    // Finds active walkers only, so one that has gone back to the pool no longer counts.
    std::vector<Pedestrian*> walkers() { return world().findAllActive<Pedestrian>(); }
    // Steps of 0.02 s until the check holds; false after `limit` seconds.
    template <class Check> bool stepUntil(Check check, float limit) {
        // The check comes before the step, so a condition that already holds costs no time. A
        // limit of 2 s allows about 100 steps.
        for (int step = 0; step * 0.02f <= limit; ++step) {
            if (check()) {
                return true;
            }
            physicsSteps(1);
        }
        return false;
    }
};

TEST_F(PedestrianTest, AGroupHoldsAWhiteCarUntilTheLastWalkerHasLeftTheCrossing) {
    physicsSteps(1);
    // With the light green, only the walkers can be what stops the car.
    component<Verkado::TrafficLight>("Light").OnTapDown();
    ASSERT_TRUE(stepUntil([&] { return route().ActiveSpawned() == 3; }, 2.0f));
    // Changed only after the third walker is out, so the current group is complete and the next is
    // too far off to disturb the test.
    route().SpawnDelay = {100.0f, 100.0f}; // one group only
    EXPECT_EQ(walkers().size(), 3u);

    ASSERT_TRUE(stepUntil([&] { return crossing().HasPedestrians(); }, 3.0f));
    ASSERT_EQ(cars().size(), 1u);
    Verkado::Cars& car = *cars().front();
    int mostOnTheCrossing = 0;
    // Checked at every step, since a car that rolled on for a moment and stopped again would not
    // show at the end.
    while (crossing().HasPedestrians()) {
        mostOnTheCrossing = std::max(mostOnTheCrossing, crossing().CrossingPedestrians());
        ASSERT_LT(car.CarFront().z, -0.05f) << "the car stays before the crossing while walkers are on it";
        physicsSteps(1);
    }
    EXPECT_GE(mostOnTheCrossing, 2) << "the group was on the crossing together";
    // Read before another step is taken after the last walker left, so the car has had no chance
    // to set off yet.
    EXPECT_FALSE(car.Moving()) << "it waited for the last of them";
    EXPECT_TRUE(stepUntil([&] { return car.CarFront().z > 0.3f; }, 2.0f)) << "then it drives on";

    EXPECT_TRUE(stepUntil([&] { return walkers().empty(); }, 2.0f))
        << "past the end volume, back to the pool";
    EXPECT_EQ(route().ActiveSpawned(), 0);
    EXPECT_EQ(crossing().CrossingPedestrians(), 0);
}

TEST_F(PedestrianTest, WalkersAppearInPlaceThenWalkTheRouteFromTheirOffsets) {
    // Without cars nothing can keep the walkers off the crossing.
    find("WhiteLane").setActive(false);
    physicsSteps(1);
    ASSERT_TRUE(stepUntil([&] { return route().ActiveSpawned() == 1; }, 2.0f));
    // The first of three is two places ahead of the route's start: -0.3 + 2 * 0.06 = -0.18.
    Pedestrian& first = *walkers().front();
    // The last of a group starts at the route's start, those before it 2 % (0.06) per place further.
    EXPECT_NEAR(first.transform().position().x, -0.3f + 2.0f * 0.06f, 0.005f);
    EXPECT_EQ(first.Status(), Pedestrian::ePedestrianStatus::IdleWaiting);
    const float x = first.transform().position().x;
    // After 0.6 s the walker still stands, and after 0.8 s it walks, so appearing ends somewhere
    // between the two.
    physicsSteps(30);
    EXPECT_NEAR(first.transform().position().x, x, 0.005f) << "it spins in place while it appears";
    physicsSteps(10);
    EXPECT_EQ(first.Status(), Pedestrian::ePedestrianStatus::Moving);
    // 50 steps are the 1 s in the expected distance. The distance counts from where the walker
    // stood, so steps walked during the ten before are included and the tolerance has to cover
    // them.
    physicsSteps(50);
    EXPECT_NEAR(first.transform().position().x - x, Pedestrian::c_fSpeed * 1.0f, 0.05f)
        << "it walks at its speed";
}

TEST_F(PedestrianTest, AWalkerHiddenAndShownAgainAppearsInPlaceBeforeWalkingOn) {
    find("WhiteLane").setActive(false);
    physicsSteps(1);
    ASSERT_TRUE(stepUntil([&] { return !walkers().empty(); }, 2.0f));
    Pedestrian& walker = *walkers().front();
    ASSERT_TRUE(stepUntil([&] { return walker.Status() == Pedestrian::ePedestrianStatus::Moving; }, 1.0f));
    physicsSteps(10);

    // Hiding comes in the middle of the walk, so the return to waiting below is a real change of
    // state.
    level().ToggleInteractables(false);
    physicsSteps(5);
    level().ToggleInteractables(true);
    // The state is back at once, before any step is run.
    EXPECT_EQ(walker.Status(), Pedestrian::ePedestrianStatus::IdleWaiting);
    const float x = walker.transform().position().x;
    physicsSteps(30);
    EXPECT_NEAR(walker.transform().position().x, x, 0.005f);
    // With the 0.6 s above this allows 0.8 s in all, the same time as for a first appearance.
    EXPECT_TRUE(stepUntil([&] { return walker.Status() == Pedestrian::ePedestrianStatus::Moving; }, 0.2f));
}

TEST_F(PedestrianTest, NoWalkerStepsOntoACrossingACarStandsOnAndTheNextGroupIsScheduled) {
    // The lane is moved before the first step so that its car starts close by and stops at the red
    // light with its front past z = 0, on the crossing.
    find("WhiteLane").transform().setPosition({0.0f, 0.021f, -0.6f});
    physicsSteps(1);
    ASSERT_TRUE(stepUntil([&] { return !cars().empty() && !cars().front()->Moving(); }, 2.0f));
    ASSERT_GT(cars().front()->CarFront().z, 0.0f) << "the car waits on the crossing";
    // 3 s go well past the 1 s after which the first group is due.
    physicsSteps(150);
    EXPECT_TRUE(walkers().empty());
    EXPECT_EQ(route().ActiveSpawned(), 0);

    // Green lets the car clear the crossing, which is all that kept the walkers away.
    component<Verkado::TrafficLight>("Light").OnTapDown();
    EXPECT_TRUE(stepUntil([&] { return route().ActiveSpawned() > 0; }, 2.0f)) << "a later group comes";
}

TEST_F(PedestrianTest, AGroupDueWhileTheLevelIsInactiveComesOnceItIsActiveAgain) {
    find("WhiteLane").setActive(false);
    level().GameOnGoalScreen();
    // 2 s pass, twice the delay of the first group, so it falls due while the level is inactive.
    physicsSteps(100);
    EXPECT_EQ(route().ActiveSpawned(), 0);

    level().GameStarted();
    // The limit leaves room for one more full delay of 1 s after the level starts.
    EXPECT_TRUE(stepUntil([&] { return route().ActiveSpawned() > 0; }, 1.5f));
}

} // namespace
} // namespace CarsTesting
