#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "road_users/pedestrian_path.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/cross_walk.h"
#include "simulation/lanes/path.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;

class CarsAtCrossWalksTest : public TrafficTest {
protected:
    // The crossing's pedestrian route: a stop point before it on each lane.
    Verkado::CrossWalk& crossing() {
        auto& crossWalk = component<Verkado::CrossWalk>("Crossing");
        auto* route = find("Crossing").addComponent<Verkado::PedestrianPath>();
        route->StopPositions = {&find("Crossing/WhiteStop"), &find("Crossing/BlackStop")};
        crossWalk.m_path = Platform::Ref<Verkado::PedestrianPath>(route);
        return crossWalk;
    }
};

// Both lanes watch crosswalks: the white one counts (it searches ahead for everything), the black one
// does not (it searches only for crosswalks and cars queued at them). Past the crossing lies a crosswalk
// collider that lacks its component.
TEST_F(CarsAtCrossWalksTest, CarsThatWatchCrosswalksWaitWhilePedestriansCrossThenDriveOn) {
    load("CrossWalks");
    Verkado::CrossWalk& crossWalk = crossing();
    physicsSteps(2);
    ASSERT_EQ(cars().size(), 2u);
    const std::vector<Cars*> both = cars();
    crossWalk.OnPedestrianAdded();

    // A car eases into its stop point: its speed factor is its remaining distance.
    seconds(4.0f);
    for (const Cars* car : both) {
        SCOPED_TRACE(car->IsCountPoint() ? "white" : "black");
        EXPECT_FALSE(car->Moving());
        EXPECT_TRUE(car->IsWaiting());
        // Only the crosswalk search marks it: cars that watch no crosswalk may queue behind a white car.
        EXPECT_EQ(car->m_bWaitingAtCrossWalk, !car->IsCountPoint());
        // Its stop point (at z -0.06) or a little short of it.
        EXPECT_LT(car->CarFront().z, -0.055f);
        EXPECT_GT(car->CarFront().z, -0.06f - 2.0f * Cars::DistanceBetweenCars);
    }

    crossWalk.OnPedestrianRemoved();
    Platform::LogCapture log;
    seconds(1.5f);
    for (const Cars* car : both) {
        SCOPED_TRACE(car->IsCountPoint() ? "white" : "black");
        EXPECT_TRUE(car->Moving());
        EXPECT_FALSE(car->IsWaiting()) << "it left the crossing's leave trigger";
        EXPECT_FALSE(car->m_bWaitingAtCrossWalk);
        EXPECT_GT(car->CarFront().z, 1.1f) << "a misconfigured crossing holds no car";
    }
    EXPECT_TRUE(log.contains("Crosswalk not properly configured!"));
}

} // namespace
} // namespace CarsTesting
