#include <string>

#include "lane_fixture.h"

namespace {

// LaneFull.json: lanes along +z, one every unit of x, with check spheres of radius 0.03 a short way
// past their spawn points. The level is stopped before the lanes' first frame so that they never spawn.
class LaneFullCheckTest : public LaneTesting::LaneTest {
protected:
    LaneFullCheckTest() {
        load("LaneFull");
        manager().GameOnGoalScreen();
        t.step();
    }
};

TEST_F(LaneFullCheckTest, ACarWithinReachOfACheckSphereFillsACountingLane) {
    struct Case {
        const char* what;
        const char* lane;
        glm::vec3 at; // relative to the lane
        std::string tag = "Vehicle";
        int layer = carLayer;
        bool full;
    };
    const Case cases[] = {
        {"over the sphere", "Counting", {0, 0, 0.1f}, "Vehicle", carLayer, true},
        // The sphere casts its own radius ahead: it reaches z 0.16, the car's back is at 0.15.
        {"just within the cast", "Counting", {0, 0, 0.2f}, "Vehicle", carLayer, true},
        {"just past the cast", "Counting", {0, 0, 0.22f}, "Vehicle", carLayer, false},
        {"behind the spawn point", "Counting", {0, 0, -0.1f}, "Vehicle", carLayer, false},
        {"not a vehicle", "Counting", {0, 0, 0.1f}, "Untagged", carLayer, false},
        {"not on the vehicle layers", "Counting", {0, 0, 0.1f}, "Vehicle", 0, false},
        {"at the second of two spheres", "TwoChecks", {0, 0, 0.4f}, "Vehicle", carLayer, true},
        {"a lane that does not count", "NotCounting", {0, 0, 0.1f}, "Vehicle", carLayer, false},
    };
    for (const Case& c : cases) {
        Verkado::Path& checked = lane(c.lane);
        EXPECT_FALSE(checked.IsFull()) << c.what << ": empty";
        Platform::SceneObject& car = blocker(checked.transform().position() + c.at, c.tag, c.layer);
        EXPECT_EQ(checked.IsFull(), c.full) << c.what;
        t.world().destroy(car);
        t.step();
        EXPECT_FALSE(checked.IsFull()) << c.what << ": cleared";
    }
}

TEST_F(LaneFullCheckTest, ACheckSphereAtTheLanesOriginIsReportedAndStillUsed) {
    EXPECT_TRUE(log.contains("Lane Check : Check May pose a Spawn Error. Please Check it."));
    int reported = 0;
    for (const Platform::LogLine& line : log.lines()) {
        reported += line.text.starts_with("Lane Check : ") ? 1 : 0;
    }
    EXPECT_EQ(reported, 1) << "only the sphere at the origin";
    Verkado::Path& atOrigin = lane("CheckAtOrigin");
    blocker(atOrigin.transform().position());
    EXPECT_TRUE(atOrigin.IsFull());
}

} // namespace
