/*
 * Takes cars through driving, VIP, wrecked, fading and pooled, and checks what the level, the
 * lane, the status marker and a struck vehicle make of each change. Most tests load a scene, step
 * the physics until the lane has put out its car, and step on until it crashes. The marker test
 * calls the car's frame update directly, so nothing but the test moves the car or the camera
 * between two checks.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "road_users/extra_vehicle.h"
#include "simulation/cars/traffic_fixture.h"
#include "simulation/lanes/path.h"

namespace CarsTesting {
namespace {

using Verkado::Cars;
using Verkado::CarStatus;

// A train that counts how often cars ran into it.
class CountingVehicle : public Verkado::ExtraVehicle {
public:
    int hits = 0;
    // Replaces the vehicle's own reaction, so a hit does nothing here but count.
    void GotHit() override { ++hits; }
};

class CarStatusTest : public TrafficTest {
protected:
    // The lane's one car, driving towards the kerb.
    Cars& loadKerb() {
        load("Kerb");
        // The lane puts out its car during these steps; before them there is none to return.
        physicsSteps(2);
        EXPECT_EQ(cars().size(), 1u);
        return *cars().front();
    }
    void driveIntoTheKerb(const Cars& car) {
        // Stops at the first step that leaves the car damaged. The limit of 200 keeps a car that
        // never crashes from hanging the test, so callers check the status afterwards.
        for (int step = 0; step < 200 && car.CurrentCarStatus() != CarStatus::Damaged; ++step) {
            physicsSteps(1);
        }
    }
    int pulsesShown() {
        int pulses = 0;
        // Pulses are recognised by their object's name alone, so renaming that object would bring
        // the count to zero.
        world().forEachObject([&pulses](Platform::SceneObject& o) {
            pulses += o.name() == "Pulse" ? 1 : 0;
            return false;
        });
        return pulses;
    }
};

TEST_F(CarStatusTest, ACarCrashesIntoAKerbAndARevivesFadeReturnsItToThePool) {
    Cars& car = loadKerb();
    auto& lane = component<Verkado::Path>("Lane");
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::Normal);
    EXPECT_FALSE(car.m_carStatus->activeSelf()) << "the marker is hidden while the car drives";
    car.TapDown();
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::Normal) << "only a wreck can be cleared";

    driveIntoTheKerb(car);
    ASSERT_EQ(car.CurrentCarStatus(), CarStatus::Damaged) << "touching the road never crashes, the kerb does";
    // The front is still short of the kerb's centre, so the car was stopped on its approach and
    // did not drive through.
    EXPECT_LT(car.CarFront().z, find("Kerb").transform().position().z);
    EXPECT_EQ(level().GetAccidentCount(), 1);
    EXPECT_TRUE(car.m_carStatus->getComponent<Platform::Animator>()->isInState("Status_Crash_Start"));

    // A wreck that still reaches its destination neither scores nor gives its lane's place back.
    car.onTriggerEntered(component<Platform::BoxCollider>("NearEnd"));
    EXPECT_EQ(level().CurrentScore(), 0);
    EXPECT_EQ(lane.CarsSpawned(), 1);

    physicsSteps(30);
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::Damaged) << "the wreck stays until a revive clears it";
    auto* renderer = car.getComponent<Platform::MeshRenderer>();
    // Keeps the body's material from before the fade, so that the last check can compare the very
    // same object and not just an equal colour.
    const std::shared_ptr<Platform::Material> body = renderer->sharedMaterial();

    car.TapDown();
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::Dead);
    EXPECT_TRUE(car.getComponent<Platform::BoxCollider>()->isTrigger()) << "a fading car touches nothing";
    EXPECT_EQ(pulsesShown(), 1) << "a red pulse where the wreck stands";
    // The fade has to outlast these 20 steps and be over after 10 more, so a change to its length
    // outside that range means changing both counts.
    physicsSteps(20);
    EXPECT_TRUE(car.object().activeSelf()) << "still fading";
    EXPECT_LT(renderer->sharedMaterial()->color.w, 1.0f);
    physicsSteps(10);
    EXPECT_FALSE(car.object().activeSelf()) << "back in the pool once faded";
    // The count was 1 while the wreck stood; returning to the pool gives the lane its place back.
    EXPECT_EQ(lane.CarsSpawned(), 0);
    EXPECT_EQ(renderer->sharedMaterial(), body) << "it comes back with its own body material";
}

TEST_F(CarStatusTest, AVipCarCrashesLikeAnyOtherAndLosesTheLevel) {
    Cars& car = loadKerb();
    car.SetVIP();
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::VIP);
    driveIntoTheKerb(car);
    // Damaged replaces VIP, since a car holds one status at a time.
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::Damaged);
    EXPECT_EQ(level().Result(), Verkado::GameManager::LevelResult::Lost);
}

TEST_F(CarStatusTest, ACarCrashingIntoAnExtraVehicleTellsTheVehicle) {
    Cars& car = loadKerb();
    // With the kerb switched off, the carriage is the obstacle left in the car's way.
    find("Kerb").setActive(false);
    Platform::SceneObject& train = world().createObject("Train");
    auto* vehicle = train.addComponent<CountingVehicle>();
    // The tag and the collider sit on the child while the vehicle component sits on its parent, so
    // the crash has to be traced up from the struck collider to its owner.
    Platform::SceneObject& carriage = world().createObject("Carriage", &train);
    carriage.setTag("ExtraVehicle");
    carriage.transform().setPosition({0.0f, 0.02f, 0.5f});
    carriage.addComponent<Platform::BoxCollider>()->setSize({0.4f, 0.04f, 0.05f});

    driveIntoTheKerb(car);
    EXPECT_EQ(car.CurrentCarStatus(), CarStatus::Damaged);
    EXPECT_EQ(vehicle->hits, 1) << "the vehicle owning the struck collider hears of it once";
    EXPECT_EQ(level().GetAccidentCount(), 1);
}

// The marker skips turning while neither it nor the camera moved; a car turning in place moves only
// the marker's rotation through its parent, and that must still turn it back to the camera.
TEST_F(CarStatusTest, AShownMarkerFacesTheCameraAfterTheCarTurnsInPlaceAndAfterTheCameraMoves) {
    load("LaneSpeeds");
    physicsSteps(2);
    ASSERT_FALSE(cars().empty());
    Cars& car = *cars().front();
    Platform::Transform& marker = car.m_carStatus->transform();
    Platform::Transform& camera = find("Camera").transform();
    // The marker is hidden while a car drives, so the test shows it by hand.
    car.m_carStatus->setActive(true);
    const auto facesCamera = [&] {
        const glm::vec3 toCamera = glm::normalize(camera.position() - marker.position());
        // A dot product above 0.9999 allows the marker to be off by about 0.8 degrees.
        return glm::dot(marker.forward(), toCamera) > 0.9999f;
    };
    car.onFrame();
    EXPECT_TRUE(facesCamera());
    // Remembered to show that the turn changes the marker's rotation and not its place; a check of
    // positions alone would miss such a turn.
    const glm::vec3 markerAt = marker.position();
    car.transform().setRotation(car.transform().rotation() *
                                Platform::Transform::fromEuler({0.0f, 90.0f, 0.0f}));
    ASSERT_LT(glm::distance(marker.position(), markerAt), 1e-5f)
        << "the marker sits on the car's turning axis";
    EXPECT_FALSE(facesCamera()) << "turned away with the car";
    car.onFrame();
    EXPECT_TRUE(facesCamera()) << "after the car turned";
    // Now the car stands still and the camera moves, which is the other reason for the marker to
    // turn.
    camera.setPosition(camera.position() + glm::vec3(2.0f, 0.0f, 0.0f));
    car.onFrame();
    EXPECT_TRUE(facesCamera()) << "after the camera moved";
}

TEST_F(CarStatusTest, ACarWithoutAStatusMarkerCannotBecomeVip) {
    load("Kerb");
    Platform::SceneObject& bare = world().createObject("Bare");
    bare.addComponent<Platform::RigidBody>();
    bare.addComponent<Platform::BoxCollider>();
    // This car is put together by hand and never given a marker, so the VIP request below is
    // turned down with a log line and the status stays Normal.
    Cars* car = bare.addComponent<Cars>();
    Platform::LogCapture log;
    car->SetVIP();
    EXPECT_EQ(car->CurrentCarStatus(), CarStatus::Normal);
    EXPECT_TRUE(log.contains("'Status' Null therefore setting carStatus to Normal"));
}

} // namespace
} // namespace CarsTesting
