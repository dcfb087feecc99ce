#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "platform/physics/rigid_body.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lights/traffic_light.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;

// The cars from the front of the queue to its back (the lane drives towards +z).
std::vector<Cars*> frontToBack(std::vector<Cars*> cars) {
    std::ranges::sort(cars, [](const Cars* a, const Cars* b) {
        return a->transform().position().z > b->transform().position().z;
    });
    return cars;
}

float speedOf(const Cars& car) {
    return glm::length(car.getComponent<Platform::RigidBody>()->velocity());
}

class CarQueueTest : public TrafficTest {};

TEST_F(CarQueueTest, CarsQueueBehindARedLightAndLeaveOneByOneOnGreen) {
    load("Queue");
    const float lightZ = find("Light").transform().position().z;
    seconds(12.0f);

    // Red: the lane's four cars stand in a queue before the light, each close behind the one ahead.
    const std::vector<Cars*> queue = frontToBack(cars());
    ASSERT_EQ(queue.size(), 4u);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        EXPECT_FALSE(queue[i]->Moving()) << i;
        EXPECT_TRUE(queue[i]->IsWaiting()) << i;
        EXPECT_LT(speedOf(*queue[i]), 0.01f) << i;
        EXPECT_LT(queue[i]->CarFront().z, lightZ) << i;
    }
    for (std::size_t i = 1; i < queue.size(); ++i) {
        const float gap = queue[i - 1]->CarBack().z - queue[i]->CarFront().z;
        EXPECT_GT(gap, 0.0f) << i;
        // A car stops up to DistanceBetweenCars short of its stop point, itself that far behind the car
        // ahead.
        EXPECT_LT(gap, 2.0f * Cars::DistanceBetweenCars) << i;
    }
    EXPECT_EQ(level().GetAccidentCount(), 0);

    // Green: the front car goes first, and each car behind goes only once the gap ahead of it opens.
    component<Verkado::TrafficLight>("Light").OnTapDown();
    std::map<const Cars*, int> setOff;
    for (int step = 0; step < 200 && setOff.size() < queue.size(); ++step) {
        physicsSteps(1);
        for (const Cars* car : queue) {
            if (!setOff.contains(car) && car->Moving()) {
                setOff[car] = step;
            }
        }
    }
    ASSERT_EQ(setOff.size(), queue.size());
    for (std::size_t i = 1; i < queue.size(); ++i) {
        EXPECT_GT(setOff[queue[i]], setOff[queue[i - 1]]) << "car " << i << " set off before the car ahead";
    }

    seconds(6.0f);
    EXPECT_EQ(level().GetAccidentCount(), 0);
    EXPECT_GE(level().CurrentScore(), 4) << "every queued car reached its destination";
}

} // namespace
} // namespace CarsTesting
