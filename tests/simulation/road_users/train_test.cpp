#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip_library.h"
#include "road_users/train_system.h"
#include "simulation/cars/traffic_fixture.h"
#include "sound/sound_director.h"

namespace CarsTesting {
namespace {

using Verkado::TrainSystem;

// RailCrossing: a track along x from -1.5 to 1.5 with a 0.4-long train that waits [3, 3] s between
// runs, its lights 4.2 from the train's rear point at the start; a white lane crossing the track, with
// a red light just past it that holds the first car on the rails.
class TrainTest : public TrafficTest {
protected:
    // Without its car unless a test wants one. The scene's first frame is the test's.
    void SetUp() override {
        load("RailCrossing");
        find("WhiteLane").setActive(false);
    }

    TrainSystem& system() { return component<TrainSystem>("Railway"); }
    Platform::SceneObject& train() { return find("Railway/Train"); }
    bool lightsOn() { return !component<Platform::Animator>("Railway/Lights").isInState("Off"); }
    // Steps of 0.02 s until the check holds; the game seconds it took, or -1 after `limit` seconds.
    template <class Check> float secondsUntil(Check check, float limit = 20.0f) {
        for (int step = 0; step * 0.02f <= limit; ++step) {
            if (check()) {
                return static_cast<float>(step) * 0.02f;
            }
            physicsSteps(1);
        }
        return -1.0f;
    }
};

TEST_F(TrainTest, RunsOnItsScheduleWithTheLightsOnUntilItsRearHasPassedThem) {
    physicsSteps(1);
    EXPECT_FALSE(train().activeSelf()) << "hidden between runs";
    EXPECT_FALSE(system().Busy()) << "not busy after set-up although the first run is scheduled";

    EXPECT_NEAR(secondsUntil([&] { return train().activeSelf(); }), 3.0f, 0.03f);
    EXPECT_TRUE(lightsOn());
    EXPECT_NEAR(train().transform().localPosition().x, -1.5f, 0.05f) << "it sets off at StartPoint";

    // 4.2 / 2.1 + 0.55 seconds on; the run itself takes (3 - sqrt(0.05)) / 2.1.
    EXPECT_NEAR(secondsUntil([&] { return !train().activeSelf(); }), 1.32f, 0.03f);
    EXPECT_TRUE(system().Busy()) << "its next run is scheduled";
    EXPECT_TRUE(lightsOn());
    EXPECT_NEAR(secondsUntil([&] { return !lightsOn(); }), 2.55f - 1.32f, 0.05f);
    EXPECT_NEAR(secondsUntil([&] { return train().activeSelf(); }), 3.0f - (2.55f - 1.32f), 0.05f)
        << "again 3 s after its arrival";
}

TEST_F(TrainTest, APauseFreezesTheTrainAndItsSchedule) {
    physicsSteps(1);
    ASSERT_GE(secondsUntil([&] { return train().activeSelf(); }), 0.0f);
    physicsSteps(10);
    const float x = train().transform().localPosition().x;
    engine().engine().time().setTimeScale(0.0f);
    physicsSteps(200);
    EXPECT_EQ(train().transform().localPosition().x, x);
    EXPECT_TRUE(lightsOn());
    engine().engine().time().setTimeScale(1.0f);
    EXPECT_NEAR(secondsUntil([&] { return !lightsOn(); }), 2.55f - 0.2f, 0.05f) << "the pause is added";
}

// In a frame of 0.25 s the train moves 0.525: from 0.27 before its end to 0.255 past it, never within
// reach of it. It still ends its run there and is scheduled again.
TEST_F(TrainTest, ATrainThatOvershootsItsEndInALongFrameStillEndsItsRun) {
    find("Railway/StartPoint").transform().setLocalPosition({-0.66f, 0.0f, 0.0f});
    find("Railway/EndPoint").transform().setLocalPosition({0.66f, 0.0f, 0.0f});
    physicsSteps(1);
    ASSERT_GE(secondsUntil([&] { return train().activeSelf(); }), 0.0f);
    ASSERT_NEAR(train().transform().localPosition().x, -0.66f, 1e-4f);
    for (int frame = 0; frame < 3 && train().activeSelf(); ++frame) {
        engine().steps(1, 0.25);
    }
    EXPECT_FALSE(train().activeSelf()) << "at x = " << train().transform().localPosition().x;
    EXPECT_GE(secondsUntil([&] { return train().activeSelf(); }), 2.5f) << "and runs again";
}

TEST_F(TrainTest, ATrainWrecksTheCarOnTheCrossingPlaysItsHitSoundAndRunsOn) {
    auto* sound = find("Level").addComponent<Verkado::SoundManager>();
    auto hit = Platform::loadAudioClip(VERKADO_CONTENT_DIR, "sounds/train_hit.ogg");
    ASSERT_TRUE(hit.ok());
    sound->Vehicle_Train_Hit = hit.value();
    system().SetIsControlled(true);
    find("WhiteLane").setActive(true);
    physicsSteps(1);

    ASSERT_GE(secondsUntil([&] { return !cars().empty() && !cars().front()->Moving(); }), 0.0f);
    Verkado::Cars& car = *cars().front();
    ASSERT_LT(std::abs(car.transform().position().z), 0.09f) << "the car waits on the rails";
    system().StartMoving(0.0f);
    ASSERT_GE(secondsUntil([&] { return car.CurrentCarStatus() == Verkado::CarStatus::Damaged; }, 2.0f),
              0.0f);

    EXPECT_EQ(level().Result(), Verkado::GameManager::LevelResult::Lost);
    bool hitSounded = false;
    for (const auto& voice : engine().sound().soundingVoices()) {
        hitSounded = hitSounded || voice.clip == hit.value();
    }
    EXPECT_TRUE(hitSounded);
    const float x = train().transform().localPosition().x;
    physicsSteps(5);
    EXPECT_GT(train().transform().localPosition().x, x) << "the train runs on";
}

} // namespace
} // namespace CarsTesting
