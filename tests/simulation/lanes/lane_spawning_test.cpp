#include <functional>
#include <string>
#include <utility>
#include <vector>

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

TEST_F(LaneSpawningTest, ALaneWhoseSpawnAreaIsTakenTriesAgainAfterItsDelay) {
    Verkado::Path& blocked = lane("Blocked");
    // Another lane's car stands in the spawn area at the first try: there is no car of its own to wait for.
    Platform::SceneObject& other = blocker(blocked.transform().position() + glm::vec3(0.0f, 0.0f, 0.1f));
    startLanes();
    EXPECT_EQ(blocked.CarsSpawned(), 0);
    EXPECT_TRUE(blocked.IsFree());
    seconds(1.2);
    EXPECT_EQ(blocked.CarsSpawned(), 0) << "still taken";
    t.world().destroy(other);
    seconds(1.2);
    EXPECT_EQ(blocked.CarsSpawned(), 1);
    EXPECT_FALSE(blocked.IsFree()) << "now it waits for its own car";
}

// Pooled and destroyed cars hear no "left" from the spawn area's trigger; the lane must not wait for
// them for ever.
TEST_F(LaneSpawningTest, ACarLeavingTheLevelInsideItsSpawnAreaFreesIt) {
    const std::vector<std::pair<std::string, std::function<void(Verkado::Cars&)>>> ways = {
        {"returned to the pool", [this](Verkado::Cars& car) { manager().DestroyCar(car); }},
        {"destroyed", [this](Verkado::Cars& car) { t.world().destroy(car.object()); }},
    };
    Verkado::Path& flowing = lane("Flowing");
    startLanes();
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Verkado::Cars* inArea = nullptr;
        for (Verkado::Cars* car : t.world().findAllActive<Verkado::Cars>()) {
            if (car->CurrentPath() == &flowing && car->transform().position().z < 0.1f) {
                inArea = car;
            }
        }
        ASSERT_NE(inArea, nullptr);
        ASSERT_FALSE(flowing.IsFree());
        const int spawned = flowing.CarsSpawned();
        leave(*inArea);
        EXPECT_TRUE(flowing.IsFree());
        seconds(1.15); // 0.1 s, then the delay of 1 s: the next car stands in the area
        EXPECT_EQ(flowing.CarsSpawned(), spawned + 1);
    }
}

TEST_F(LaneSpawningTest, OnlyCarsThatWereMadeAreCountedAndWaitedFor) {
    // Gaps.json: half the draws of its spawn table name a template that is no car.
    load("Gaps");
    Verkado::Path& gappy = lane("Gappy");
    startLanes();
    seconds(15.0);
    int alive = 0;
    for (const Verkado::Cars* car : t.world().findAllActive<Verkado::Cars>()) {
        alive += car->CurrentPath() == &gappy ? 1 : 0;
    }
    EXPECT_EQ(gappy.CarsSpawned(), alive);
    EXPECT_GE(alive, 3) << "it kept spawning after a draw that made nothing";
    EXPECT_LT(alive, 13) << "some draws made nothing";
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
