#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/path.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;

class CarLaneSpeedTest : public TrafficTest {};

// A lane's speed factor is its cars' share of the level's speed: two cars set off together, one on a
// lane at half speed, and after half a second the slowed one has come half as far.
TEST_F(CarLaneSpeedTest, ACarDrivesAtItsLanesShareOfTheLevelsSpeed) {
    load("LaneSpeeds");
    physicsSteps(3);
    std::map<std::string, glm::vec3> start;
    for (Cars* car : cars()) {
        start[car->CurrentPath()->object().name()] = car->transform().position();
    }
    ASSERT_EQ(start.size(), 2u);
    physicsSteps(25);
    std::map<std::string, float> driven;
    for (Cars* car : cars()) {
        const std::string lane = car->CurrentPath()->object().name();
        driven[lane] = glm::distance(car->transform().position(), start[lane]);
    }
    // The body's drag takes a little off every step's velocity, the same share for both.
    const float seconds = 25 * Platform::Time::fixedDeltaTime;
    EXPECT_NEAR(driven["FullSpeed"], Cars::LevelSpeedMultiplier * Cars::Speed * seconds, 0.1f * seconds);
    EXPECT_NEAR(driven["HalfSpeed"] / driven["FullSpeed"], 0.5f, 0.03f);
}

} // namespace
} // namespace CarsTesting
