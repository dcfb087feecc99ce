#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip_library.h"
#include "road_users/mover_sounds.h"
#include "road_users/straight_moving_vehicles.h"
#include "simulation/cars/traffic_fixture.h"

namespace CarsTesting {
namespace {

using Verkado::StraightMovingVehicles;

// Mover: a vehicle that glides from x = -1 to 1 in 5 s after a delay of [2, 2] s, cycle after cycle.
class StraightMoverTest : public TrafficTest {
protected:
    void SetUp() override { load("Mover"); }

    StraightMovingVehicles& mover() { return component<StraightMovingVehicles>("Mover"); }
    float x() { return find("Mover/Vehicle").transform().localPosition().x; }
};

TEST_F(StraightMoverTest, EachCycleIsTimedFromTheStartOfTheOneBefore) {
    std::vector<float> announced;
    std::vector<float> setOff;
    float now = 0.0f;
    mover().OnStartMoving.subscribe([&] { announced.push_back(now); });
    float last = x();
    for (int step = 0; step <= 1000; ++step) {
        physicsSteps(1);
        now = static_cast<float>(step + 1) * 0.02f;
        if (last <= -1.0f + 1e-4f && x() > -1.0f + 1e-4f) {
            setOff.push_back(now);
        }
        last = x();
    }
    ASSERT_GE(announced.size(), 3u);
    ASSERT_GE(setOff.size(), 3u);
    const float cycle = 2.0f + 5.0f + 0.01f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(announced[i], cycle * static_cast<float>(i) + 0.02f, 0.03f) << "run " << i + 1;
        // Each wait ends on a frame, so a cycle may start up to a step late.
        EXPECT_NEAR(setOff[i], cycle * static_cast<float>(i) + 2.0f, 0.1f) << "run " << i + 1;
    }
}

TEST_F(StraightMoverTest, AControlledMoverNeverMovesByItself) {
    mover().SetIsControlled(true);
    physicsSteps(500);
    EXPECT_FLOAT_EQ(x(), -1.0f);
    EXPECT_FALSE(mover().Busy());
}

// The run before is still under way when the next is asked for: it must not put the vehicle at its end
// nor end the new run's busy state when it would have completed.
TEST_F(StraightMoverTest, ANewRunEndsTheRunStillUnderWay) {
    mover().SetIsControlled(true);
    mover().CompleteInSeconds = 1.0f;
    physicsSteps(1);
    mover().StartMoving(0.0f);
    physicsSteps(25);
    ASSERT_GT(x(), -0.5f);
    mover().StartMoving(1.0f);
    EXPECT_FLOAT_EQ(x(), -1.0f) << "back at its start at once";
    physicsSteps(30);
    EXPECT_FLOAT_EQ(x(), -1.0f) << "the old run did not finish it off";
    EXPECT_TRUE(mover().Busy());
    physicsSteps(80);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_FALSE(mover().Busy());
}

// A level's sounds for the mover: one as a run is scheduled, one when a car hits it.
TEST_F(StraightMoverTest, ItsSoundsPlayOnItsEvents) {
    auto moving = Platform::loadAudioClip(VERKADO_CONTENT_DIR, "sounds/forklift.ogg");
    auto hit = Platform::loadAudioClip(VERKADO_CONTENT_DIR, "sounds/forklift_hit.ogg");
    ASSERT_TRUE(moving.ok() && hit.ok());
    mover().SetIsControlled(true);
    auto* sounds = find("Mover").addComponent<Verkado::MoverSounds>();
    sounds->setEnabled(false);
    sounds->m_vehicle = Platform::Ref<StraightMovingVehicles>(&mover());
    sounds->OnStartMovingClip = moving.value();
    sounds->OnHitClip = hit.value();
    sounds->setEnabled(true);
    physicsSteps(1);
    const auto sounding = [&](const Platform::AudioClipPtr& clip) {
        const auto voices = engine().sound().soundingVoices();
        return std::ranges::any_of(voices, [&](const auto& voice) { return voice.clip == clip; });
    };
    mover().StartMoving(1.0f);
    EXPECT_TRUE(sounding(moving.value()));
    EXPECT_FALSE(sounding(hit.value()));
    mover().GotHit();
    EXPECT_TRUE(sounding(hit.value()));
}

} // namespace
} // namespace CarsTesting
