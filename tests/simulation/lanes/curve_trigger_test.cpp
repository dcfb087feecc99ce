#include <cstdint>
#include <string>
#include <vector>

#include "lane_fixture.h"
#include "platform/physics/collider.h"
#include "simulation/cars/cars.h"
#include "simulation/lanes/curve_trigger.h"
#include "simulation/lights/traffic_light.h"

namespace {

// Curve.json: a counting lane along +z through a curve volume (z 0.3 to 1.1) that holds a red light
// at z 1, whose cars stop with their fronts at z 0.97. The lane spawns only when the test says.
class CurveTriggerTest : public LaneTesting::LaneTest {
protected:
    CurveTriggerTest() {
        load("Curve");
        lane("Lane").SetIsControlled(true);
        t.step();
    }

    Verkado::CurveTrigger& curve() { return *object("Curve").getComponent<Verkado::CurveTrigger>(); }
    Verkado::TrafficLight& light() { return *object("Light").getComponent<Verkado::TrafficLight>(); }
    Verkado::Cars& spawn(const std::string& name) {
        Verkado::Cars* car = lane("Lane").CreateCar(0.0f);
        EXPECT_NE(car, nullptr);
        car->object().setName(name);
        return *car;
    }
    std::vector<std::string> occupants() {
        std::vector<std::string> names;
        for (const auto& car : curve().Occupants()) {
            names.push_back(car->object().name());
        }
        return names;
    }
    static float z(const Verkado::Cars& car) { return car.transform().position().z; }
    // Puts a car somewhere else on the lane at once, as a body pushed out of the volume would be.
    static void moveTo(Verkado::Cars& car, float zAlongLane) {
        const glm::vec3 at = car.transform().position();
        car.transform().setPosition({at.x, at.y, zAlongLane});
    }
    // Steps frames until one more physics step, with its trigger notifications, has run.
    void physicsStep() {
        const std::int64_t before = t.engine().time().physicsStepCount();
        while (t.engine().time().physicsStepCount() == before) {
            t.step();
        }
    }
    void stepUntilFrozen(const Verkado::Cars& car, float limit = 3.0f) {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f) && !car.IsFrozenInCurve(); ++frame) {
            t.step();
        }
        ASSERT_TRUE(car.IsFrozenInCurve()) << car.object().name();
    }

    // Drives on until every car named has left the curve volume, at most `limit` seconds.
    void driveUntilPast(const Verkado::Cars& car, float limit = 3.0f) {
        for (int frame = 0; frame < static_cast<int>(limit * 60.0f) && z(car) < 1.2f; ++frame) {
            t.step();
        }
    }
};

using Names = std::vector<std::string>;

TEST_F(CurveTriggerTest, ACarDrivingThroughAnEmptyCurveIsNeverListed) {
    light().OnTapDown();
    Verkado::Cars& car = spawn("A");
    for (int frame = 0; frame < 180 && z(car) < 1.2f; ++frame) {
        t.step();
        ASSERT_TRUE(occupants().empty()) << "frame " << frame;
        ASSERT_TRUE(car.Moving()) << "frame " << frame;
    }
    EXPECT_GT(z(car), 1.2f);
}

TEST_F(CurveTriggerTest, ThreeCarsHeldInTheCurveLeaveItOneByOneInOrder) {
    // A platoon drives into the curve; the first stops at the red light.
    Verkado::Cars& a = spawn("A");
    seconds(0.15);
    Verkado::Cars& b = spawn("B");
    seconds(0.15);
    Verkado::Cars& c = spawn("C");
    seconds(2.0);
    // The first held car is listed; the two behind it are frozen where they were and listed after it.
    EXPECT_EQ(occupants(), (Names{"A", "B", "C"}));
    // A held car stops once its front is within 0.04 of its stop point.
    EXPECT_NEAR(z(a) + 0.07f, 0.97f - 0.03f, 0.01f) << "A's front at the light's stop position";
    EXPECT_FALSE(a.Moving());
    EXPECT_FALSE(b.Moving());
    EXPECT_FALSE(c.Moving());
    const float bFrozenAt = z(b);
    const float cFrozenAt = z(c);
    EXPECT_GT(z(a) - bFrozenAt, 0.1f) << "no touching";
    EXPECT_GT(bFrozenAt - cFrozenAt, 0.1f);

    // Green: A drives off; B stays frozen until A has left the curve, C until B has.
    light().OnTapDown();
    for (int frame = 0; frame < 180 && z(a) < 1.1f; ++frame) {
        t.step();
        EXPECT_EQ(z(b), bFrozenAt) << "frame " << frame;
    }
    driveUntilPast(a);
    EXPECT_EQ(occupants(), (Names{"B", "C"}));
    EXPECT_TRUE(b.Moving());
    EXPECT_FALSE(c.Moving());
    driveUntilPast(b);
    EXPECT_EQ(occupants(), (Names{"C"}));
    EXPECT_TRUE(c.Moving());
    driveUntilPast(c);
    EXPECT_TRUE(occupants().empty());
}

TEST_F(CurveTriggerTest, TwoCarsEnteringInTheSameStepAreBothReleasedWhenTheOccupantLeaves) {
    Verkado::Cars& a = spawn("A");
    seconds(2.0); // A is held at the red light and listed
    Verkado::Cars& b = spawn("B");
    Verkado::Cars& c = spawn("C");
    Platform::Collider& colliderOfB = *b.object().getComponent<Platform::Collider>();
    Platform::Collider& colliderOfC = *c.object().getComponent<Platform::Collider>();
    // Both enter before either is listed, so both are frozen behind A.
    curve().onTriggerEntered(colliderOfB);
    curve().onTriggerEntered(colliderOfC);
    curve().onTriggerStayed(colliderOfB);
    curve().onTriggerStayed(colliderOfC);
    EXPECT_EQ(occupants(), (Names{"A", "B", "C"}));
    EXPECT_FALSE(b.Moving());
    EXPECT_FALSE(c.Moving());

    curve().onTriggerLeft(*a.object().getComponent<Platform::Collider>());
    EXPECT_TRUE(b.Moving());
    EXPECT_TRUE(c.Moving()) << "not left frozen behind a car that is gone";
    EXPECT_EQ(occupants(), (Names{"B", "C"}));
}

// The follower is frozen as it enters but listed only at its next step inside; the occupant leaving
// in that gap must still release it.
TEST_F(CurveTriggerTest, ALeaderLeavingOneStepAfterTheFollowerEnteredReleasesIt) {
    Verkado::Cars& a = spawn("A");
    seconds(2.0);
    ASSERT_EQ(occupants(), (Names{"A"}));
    Verkado::Cars& b = spawn("B");
    stepUntilFrozen(b);
    ASSERT_EQ(occupants(), (Names{"A"})) << "B is frozen but not listed yet";

    moveTo(a, 3.0f);
    physicsStep();
    EXPECT_TRUE(b.Moving());

    light().OnTapDown();
    driveUntilPast(b);
    EXPECT_GT(z(b), 1.2f) << "B drove on through the curve";
    EXPECT_TRUE(occupants().empty());
}

// A frozen car whose body slips out of the volume is no longer listed; the car it waits behind
// leaving meanwhile must release it all the same.
TEST_F(CurveTriggerTest, AFrozenCarThatLeftTheCurveIsReleasedWhenItsLeaderLeavesAndDrivesBackIn) {
    Verkado::Cars& a = spawn("A");
    seconds(2.0);
    Verkado::Cars& truck = spawn("Truck");
    stepUntilFrozen(truck);
    physicsStep();
    ASSERT_EQ(occupants(), (Names{"A", "Truck"}));

    moveTo(truck, 0.15f); // its front short of the volume's start at 0.3
    physicsStep();
    ASSERT_EQ(occupants(), (Names{"A"}));
    EXPECT_FALSE(truck.Moving());

    moveTo(a, 3.0f);
    physicsStep();
    EXPECT_TRUE(truck.Moving());

    light().OnTapDown();
    driveUntilPast(truck);
    EXPECT_GT(z(truck), 1.2f) << "it drove back in and through the empty curve";
    EXPECT_TRUE(occupants().empty());
}

} // namespace
