/*
 * Sends a white and a black car into each other at a crossing and checks what follows: two wrecks,
 * a single end of the level, a jolt of the camera and darkened bodies. Both tests load the same
 * scene, step twice so that the lanes put out their cars, tap the light and step until the crash.
 * The checks after it need further steps, because the shake and any second report of the crash
 * would take time to show.
 */
#include <gtest/gtest.h>

#include "foundation/camera_shake.h"
#include "platform/core/log.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/rigid_body.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;
using Verkado::CarStatus;

// Counts lines and not occurrences, so a line holding the text twice counts once. It serves where
// a message must appear exactly once, which a plain search of the log cannot tell.
int linesContaining(const Platform::LogCapture& log, std::string_view text) {
    return static_cast<int>(std::ranges::count_if(log.lines(), [text](const Platform::LogLine& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

// Gives the first car found on the lane, or null if there is none, so callers check the result
// before using it.
Cars* carOfLane(const std::vector<Cars*>& cars, const Verkado::Path& lane) {
    const auto found =
        std::ranges::find_if(cars, [&lane](const Cars* car) { return car->CurrentPath() == &lane; });
    return found != cars.end() ? *found : nullptr;
}

class CarCrashTest : public TrafficTest {};

// The white lane runs north through a light held green, the black lane east across it; their first cars
// reach the crossing together.
TEST_F(CarCrashTest, ABlackCarCrossingAHeldGreenCrashesIntoAWhiteCarAndEndsTheLevelOnce) {
    // Opened before the scene loads, so the later count covers the whole level.
    Platform::LogCapture log;
    load("Crossing");
    physicsSteps(2);
    const std::vector<Cars*> spawned = cars();
    Cars* white = carOfLane(spawned, component<Verkado::Path>("WhiteLane"));
    Cars* black = carOfLane(spawned, component<Verkado::Path>("BlackLane"));
    ASSERT_NE(white, nullptr);
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(white->IsCountPoint());
    EXPECT_FALSE(black->IsCountPoint());
    auto& light = component<Verkado::TrafficLight>("Light");
    light.OnTapDown();

    // Moving is checked before each step, while the white car is still unharmed. Without a crash
    // the loop ends after 150 steps and the checks below fail.
    for (int step = 0; step < 150 && white->CurrentCarStatus() == CarStatus::Normal; ++step) {
        EXPECT_TRUE(white->Moving()) << "the white car drives through its green light, step " << step;
        physicsSteps(1);
    }
    EXPECT_NEAR(white->transform().position().z, 0.0f, 0.1f) << "it crashed at the crossing";
    // Leaves time for the other car to be wrecked too and for a wrongly repeated level end to show
    // in the counts.
    physicsSteps(10);

    for (const Cars* car : {white, black}) {
        EXPECT_EQ(car->CurrentCarStatus(), CarStatus::Damaged);
        EXPECT_TRUE(car->m_carStatus->activeSelf()) << "the crash marker shows";
    }
    EXPECT_EQ(level().GetAccidentCount(), 1) << "both cars crashed, one crash ended the level";
    EXPECT_EQ(level().Result(), Verkado::GameManager::LevelResult::Lost);
    EXPECT_FALSE(level().LevelActive());
    EXPECT_EQ(linesContaining(log, "LEVEL ENDED"), 1);
    EXPECT_FALSE(light.isGreen()) << "the level's end turned the lights red";

    // A wreck is no longer driven, and stays upright whatever the physics does to it.
    for (const Cars* car : {white, black}) {
        // Only the tilts about x and z are checked; the heading about y may be anything after a
        // crash.
        const glm::vec3 euler = Platform::Transform::toEuler(car->transform().rotation());
        EXPECT_NEAR(euler.x, 0.0f, 0.01f);
        EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    }
}

// The moment of a crash is felt: the camera jolts and settles back exactly where it stood, and the
// wrecks are darker than the cars' paint.
TEST_F(CarCrashTest, ACrashJoltsTheCameraBackToItsPlaceAndDarkensTheWrecks) {
    load("Crossing");
    physicsSteps(2);
    Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Read before the crash, as the place from which the jolt is measured and to which the camera
    // must return.
    const glm::vec3 rest = camera->transform().position();
    const auto* shake = camera->getComponent<GameHelper::CameraShake>();
    component<Verkado::TrafficLight>("Light").OnTapDown();
    float largestJolt = 0.0f;
    for (int step = 0; step < 200 && level().GetAccidentCount() == 0; ++step) {
        physicsSteps(1);
    }
    ASSERT_EQ(level().GetAccidentCount(), 1);
    for (int step = 0; step < 10; ++step) {
        physicsSteps(1);
        // Keeps the largest distance, because a single sample could fall on a moment when the
        // shaking camera passes close to its rest.
        largestJolt = std::max(largestJolt, glm::length(camera->transform().position() - rest));
    }
    EXPECT_GT(largestJolt, 0.005f) << "the camera jolts";
    seconds(0.5f);
    EXPECT_FALSE(shake->IsShaking());
    // The comparison is exact, so the shake has to put the stored position back; taking offsets
    // away again could leave a rounding error.
    EXPECT_EQ(camera->transform().position(), rest) << "and is back where it stood";

    for (const Cars* car : cars()) {
        if (car->CurrentCarStatus() != CarStatus::Damaged) {
            continue;
        }
        const auto* body = car->getComponent<Platform::MeshRenderer>();
        const Platform::Color paint =
            car->IsCountPoint() ? level().WhiteCarMaterial->color : level().BlackCarsMaterial->color;
        // Only red is compared, and strictly, so both paints need some red: a paint with none
        // could not get darker and would fail here.
        EXPECT_LT(body->sharedMaterials.front()->color.x, paint.x) << car->object().path() << " is darkened";
    }
}

} // namespace
} // namespace CarsTesting
