#include <array>
#include <string>

#include "lane_fixture.h"
#include "simulation/lanes/path_group.h"

namespace {

// Group.json: a group spawning every 1 s (game time) on three counting lanes along +z, one unit apart,
// each with a check sphere a short way past its spawn point and a limit of one car that the group
// does not heed.
class PathGroupTest : public LaneTesting::LaneTest {
protected:
    PathGroupTest() { load("Group"); }

    Verkado::Path& groupLane(int index) { return lane("Group/Lane" + std::to_string(index)); }
    int spawnedOn(int index) { return groupLane(index).CarsSpawned(); }
    int spawned() { return spawnedOn(0) + spawnedOn(1) + spawnedOn(2); }
    // The group's first frame schedules its first step, which runs in the next frame.
    void startGroup() { t.step(); }
};

TEST_F(PathGroupTest, TheGroupAloneSpawnsOnItsLanesIgnoringTheirLimits) {
    startGroup();
    t.step();
    EXPECT_EQ(spawnedOn(0), 1) << "the first step is for lane 0";
    EXPECT_EQ(spawned(), 1) << "the lanes do not spawn on their own";
    seconds(4.5);
    EXPECT_EQ(spawned(), 5);
    int most = 0;
    for (int i = 0; i < 3; ++i) {
        most = std::max(most, spawnedOn(i));
        EXPECT_TRUE(groupLane(i).IsControlled());
    }
    EXPECT_GE(most, 2);
}

TEST_F(PathGroupTest, AStepThatFindsTheLevelInactiveWaitsAndSpawnsOnceItIsActiveAgain) {
    startGroup();
    t.step();
    ASSERT_EQ(spawned(), 1);
    // As while the revive window is up: the level is stopped, and later runs again.
    manager().GameOnGoalScreen();
    seconds(3.0);
    EXPECT_EQ(spawned(), 1);
    manager().GameStarted();
    seconds(1.05);
    EXPECT_EQ(spawned(), 2);
    seconds(3.0);
    EXPECT_EQ(spawned(), 5) << "and it goes on spawning";
}

TEST_F(PathGroupTest, BlockedLanesAreTriedInTurnOneFrameApartThenTheGroupWaits) {
    struct Case {
        const char* what;
        int freedLane;   // -1: none
        int freedBefore; // attempt number
        int spawnedLane; // -1: none within the four attempts
    };
    const Case cases[] = {
        {"the next lane", 1, 1, 1},
        {"the lane after", 2, 2, 2},
        {"the first lane again, wrapping", 0, 3, 0},
        {"a lane freed after its try waits for its next turn", 0, 1, 0},
        {"all blocked", -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("Group");
        std::array<Platform::SceneObject*, 3> blockers{};
        for (int i = 0; i < 3; ++i) {
            blockers[i] = &blocker(groupLane(i).transform().position() + glm::vec3(0.0f, 0.0f, 0.1f));
        }
        startGroup();
        int spawnedAt = -1;
        for (int attempt = 0; attempt < 4 && spawnedAt < 0; ++attempt) {
            if (attempt == c.freedBefore && c.freedLane >= 0) {
                blockers[c.freedLane]->setActive(false);
            }
            t.step();
            if (spawned() > 0) {
                spawnedAt = attempt;
            }
        }
        if (c.spawnedLane < 0) {
            EXPECT_EQ(spawnedAt, -1);
            // Every lane was tried: the group waits its delay before the next try.
            for (Platform::SceneObject* b : blockers) {
                b->setActive(false);
            }
            seconds(0.9);
            EXPECT_EQ(spawned(), 0);
            seconds(0.2);
            EXPECT_EQ(spawned(), 1);
        } else {
            EXPECT_EQ(spawnedOn(c.spawnedLane), 1);
            EXPECT_EQ(spawned(), 1);
            EXPECT_EQ(spawnedAt, c.spawnedLane == 0 ? 3 : c.spawnedLane);
        }
    }
}

} // namespace
