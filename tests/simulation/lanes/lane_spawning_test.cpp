#include <string>

#include "lane_fixture.h"
#include "simulation/cars/cars.h"

namespace {

// Spawning.json: lanes along +z one unit apart, each spawning every 1 s (real time) once its last car
// has left the spawn area. "Own" and "Handed" do not count and hold 2 cars at most; "Blocked" and
// "Flowing" count and check their spawn area; "Flowing" has a LaneFullChecker its cars drive out of.
class LaneSpawningTest : public LaneTesting::LaneTest {
protected:
    LaneSpawningTest() { load("Spawning"); }

    // The lane's first frame starts its routine, whose first wait of 0 s ends in the next frame.
    void startLanes() { t.steps(2); }
};

TEST_F(LaneSpawningTest, ALaneSpawnsADelayAfterItsLastCarLeftAndKeepsToItsCarLimit) {
    Verkado::Path& own = lane("Own");
    startLanes();
    EXPECT_EQ(own.CarsSpawned(), 1);
    EXPECT_TRUE(log.contains("Cars spawned 1/2"));

    // Nothing more until the car has left the spawn area.
    seconds(3.0);
    EXPECT_EQ(own.CarsSpawned(), 1);
    own.SetIsFree(true);
    // Then 0.1 s, then the drawn delay of 1 s, in real time: a paused game does not hold it back.
    t.engine().time().setTimeScale(0.0f);
    seconds(1.05);
    EXPECT_EQ(own.CarsSpawned(), 1);
    seconds(0.15);
    EXPECT_EQ(own.CarsSpawned(), 2);
    EXPECT_FALSE(own.IsFree());
    t.engine().time().setTimeScale(1.0f);

    // At the limit the lane skips its spawns, trying again after every delay...
    own.SetIsFree(true);
    seconds(3.5);
    EXPECT_EQ(own.CarsSpawned(), 2);
    // ...until one of its cars has gone.
    own.CarDespawned();
    seconds(1.2);
    EXPECT_EQ(own.CarsSpawned(), 2);
    EXPECT_FALSE(own.IsFree()) << "it spawned again and waits for the new car";
    EXPECT_TRUE(log.contains("Cars spawned 2/2"));
}

TEST_F(LaneSpawningTest, AnInactiveLevelHoldsOwnSpawningBackButNotAControlledLanesRoutine) {
    Verkado::Path& own = lane("Own");
    Verkado::Path& handed = lane("Handed");
    startLanes();
    ASSERT_EQ(own.CarsSpawned(), 1);
    ASSERT_EQ(handed.CarsSpawned(), 1);
    // Taken over while its routine runs: the routine goes on.
    handed.SetIsControlled(true);

    manager().GameOnGoalScreen();
    own.SetIsFree(true);
    handed.SetIsFree(true);
    seconds(4.0);
    EXPECT_EQ(own.CarsSpawned(), 1) << "it waits its delay over and over";
    EXPECT_EQ(handed.CarsSpawned(), 2);

    manager().GameStarted();
    seconds(1.05);
    EXPECT_EQ(own.CarsSpawned(), 2);
}

TEST_F(LaneSpawningTest, ALaneControlledFromTheStartSpawnsOnlyOnceItIsHandedBack) {
    Verkado::Path& handed = lane("Handed");
    handed.SetIsControlled(true); // as the tutorial does before the lane's first frame
    startLanes();
    seconds(3.0);
    EXPECT_EQ(handed.CarsSpawned(), 0);
    handed.SetIsControlled(false);
    EXPECT_FALSE(handed.IsControlled());
    t.step();
    EXPECT_EQ(handed.CarsSpawned(), 1);
}

TEST_F(LaneSpawningTest, ALaneWhoseSpawnAreaIsTakenWaitsForItsOwnCarToLeave) {
    Verkado::Path& blocked = lane("Blocked");
    // Another lane's car stands in the spawn area at the first try.
    Platform::SceneObject& other = blocker(blocked.transform().position() + glm::vec3(0.0f, 0.0f, 0.1f));
    startLanes();
    EXPECT_EQ(blocked.CarsSpawned(), 0);
    t.world().destroy(other);
    seconds(5.0);
    EXPECT_EQ(blocked.CarsSpawned(), 0) << "only a car of its own could free it";
    blocked.SetIsFree(true);
    seconds(1.2);
    EXPECT_EQ(blocked.CarsSpawned(), 1);
}

TEST_F(LaneSpawningTest, CarsDrivingOutOfTheLaneFullCheckerFreeTheLaneUpToItsLimit) {
    Verkado::Path& flowing = lane("Flowing");
    startLanes();
    EXPECT_EQ(flowing.CarsSpawned(), 1);
    // Each car leaves the checker within a fifth of a second; the next follows 1.1 s later.
    seconds(1.5);
    EXPECT_EQ(flowing.CarsSpawned(), 2);
    seconds(6.0);
    EXPECT_EQ(flowing.CarsSpawned(), 4);
    int onFlowing = 0;
    for (const Verkado::Cars* car : t.world().findAllActive<Verkado::Cars>()) {
        onFlowing += car->CurrentPath() == &flowing ? 1 : 0;
    }
    EXPECT_EQ(onFlowing, 4);
    EXPECT_TRUE(flowing.IsFree());
}

} // namespace
