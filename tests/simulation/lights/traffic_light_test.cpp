#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "simulation/cars/cars.h"
#include "simulation/game_runtime_options.h"
#include "simulation/lanes/path.h"
#include "simulation/lights/traffic_light.h"
#include "sound/sound_director.h"
#include "support/test_engine.h"

using Verkado::TrafficLight;
using State = Verkado::TrafficLight::State;

namespace {

// The scene Lights.json: two straight lanes crossing, one spline lane, and lights placed around them.
// Sound goes to the engine's null back-end, whose started voices count the green-light sounds.
class TrafficLightTest : public ::testing::Test {
protected:
    TrafficLightTest() {
        const Platform::Status status = t.runtime().loadScene("Lights");
        EXPECT_TRUE(status.ok()) << status.error().message;

        auto green = Platform::loadAudioClip(VERKADO_CONTENT_DIR, "sounds/green_light.ogg");
        EXPECT_TRUE(green.ok());
        auto& sound = *t.world().createObject("Sound").addComponent<Verkado::SoundManager>();
        sound.TrafficLight_Red = green.ok() ? green.value() : nullptr;
        t.step(); // every light's first frame: it finds its lanes
    }
    Platform::SceneObject& object(const std::string& name) {
        Platform::SceneObject* found = t.world().activeScene()->find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    TrafficLight& light(const std::string& name) { return *object(name).getComponent<TrafficLight>(); }
    Platform::Animator& lamp(const std::string& name) {
        return *object(name).findChild("Lamp")->getComponent<Platform::Animator>();
    }
    std::vector<std::string> lanesOf(const std::string& name) {
        std::vector<std::string> lanes;
        for (const auto& lane : light(name).m_pertainsToPaths) {
            lanes.push_back(lane->object().name());
        }
        return lanes;
    }
    int greenSounds() { return t.sound().startedCount(); }

    Platform::LogCapture log;
    Testing::TestEngine t{Verkado::gameRuntimeOptions(VERKADO_TEST_DIR "/simulation/lights/fixtures")};
};

const std::vector<std::string> allLights = {"OnTheStraightLine",     "BeyondTheStraightEnd",
                                            "BesideTheStraightLine", "AtTheCrossing",
                                            "AboveTheCurve",         "PastTheCurveEnd"};

TEST_F(TrafficLightTest, ALightTakesTheLanesPassingWithinReachHorizontally) {
    using Lanes = std::vector<std::string>;
    struct Case {
        const char* light;
        Lanes lanes;
    };
    for (const Case& c : {
             Case{"OnTheStraightLine", {"StraightLane"}},
             // A straight lane reaches along its whole line, also past its child.
             Case{"BeyondTheStraightEnd", {"StraightLane"}},
             Case{"BesideTheStraightLine", {}},
             Case{"AtTheCrossing", {"StraightLane", "CrossLane"}},
             // A spline lane: any of its samples within reach in x and z, whatever the height...
             Case{"AboveTheCurve", {"CurvedLane"}},
             // ...but only its samples: past its end it does not reach.
             Case{"PastTheCurveEnd", {}},
         }) {
        EXPECT_EQ(lanesOf(c.light), c.lanes) << c.light;
    }
    EXPECT_TRUE(log.contains("AtTheCrossing pertains to CrossLane"));
    EXPECT_FALSE(log.contains("BesideTheStraightLine pertains to"));
}

TEST_F(TrafficLightTest, OneHoldTurnsEveryLightGreenWithOneSoundAndTheReleaseTurnsThemRed) {
    for (const std::string& name : allLights) {
        EXPECT_EQ(light(name).CurrentState(), State::Red) << name;
        EXPECT_FALSE(light(name).isGreen()) << name;
    }
    for (const std::string& name : allLights) {
        light(name).OnTapDown();
    }
    t.step();
    for (const std::string& name : allLights) {
        EXPECT_TRUE(light(name).isGreen()) << name;
        EXPECT_TRUE(light(name).IsGreen()) << name;
        EXPECT_TRUE(lamp(name).isInState("Green")) << name;
    }
    EXPECT_EQ(greenSounds(), 1);

    // Pressing again while held changes nothing.
    light("AtTheCrossing").OnTapDown();
    EXPECT_EQ(greenSounds(), 1);

    for (const std::string& name : allLights) {
        light(name).OnUnhold();
    }
    t.step();
    for (const std::string& name : allLights) {
        EXPECT_FALSE(light(name).isGreen()) << name;
        EXPECT_TRUE(lamp(name).isInState("Red")) << name;
    }
    // The release re-armed the sound: the next hold plays it once more.
    for (const std::string& name : allLights) {
        light(name).OnTapDown();
    }
    EXPECT_EQ(greenSounds(), 2);
}

TEST_F(TrafficLightTest, ADeactivatedLightTurnsRedAtOnceAndIgnoresPressesUntilActivated) {
    TrafficLight& held = light("OnTheStraightLine");
    held.OnTapDown();
    held.Deactivate();
    EXPECT_FALSE(held.isGreen());
    EXPECT_FALSE(held.TakePlayerInput());
    t.step();
    EXPECT_TRUE(lamp("OnTheStraightLine").isInState("Red"));

    // The release clears the press without a sound; a press while deactivated does nothing.
    held.OnUnhold();
    held.OnTapDown();
    EXPECT_FALSE(held.isGreen());
    EXPECT_EQ(greenSounds(), 1);

    held.Activate();
    held.OnTapDown();
    EXPECT_TRUE(held.isGreen());
    // The release of the deactivated light did not re-arm the sound (it was red by then).
    EXPECT_EQ(greenSounds(), 1);
}

TEST_F(TrafficLightTest, YellowLetsCarsPassWithoutCountingAsGreenAndTheNextCarTurnsItRed) {
    TrafficLight& crossing = light("AtTheCrossing");
    crossing.OnTapDown();
    crossing.TurnYellow();
    t.step();
    EXPECT_TRUE(crossing.isGreen());
    EXPECT_FALSE(crossing.IsGreen());
    EXPECT_TRUE(lamp("AtTheCrossing").isInState("Yellow"));
    EXPECT_EQ(greenSounds(), 2); // turning yellow plays the green-light sound too

    crossing.OnCarPass();
    t.step();
    EXPECT_EQ(crossing.CurrentState(), State::Red);
    EXPECT_TRUE(lamp("AtTheCrossing").isInState("Red"));
    // The pass ended the press: the release finds nothing to do.
    crossing.OnUnhold();
    crossing.OnTapDown();
    EXPECT_TRUE(crossing.IsGreen());

    // A car passing a green light leaves it green.
    crossing.OnCarPass();
    EXPECT_TRUE(crossing.IsGreen());
}

TEST_F(TrafficLightTest, ACarStopsAtALightOnlyWhenItsLaneBelongsToIt) {
    Platform::SceneObject& carObject = t.world().createObject("Car");
    auto& car = *carObject.addComponent<Verkado::Cars>();
    car.SetCurrentPath(object("CrossLane").getComponent<Verkado::Path>());
    EXPECT_TRUE(light("AtTheCrossing").IsCarOnTrafficStop(car));
    EXPECT_FALSE(light("OnTheStraightLine").IsCarOnTrafficStop(car));
    car.SetCurrentPath(nullptr);
    EXPECT_FALSE(light("AtTheCrossing").IsCarOnTrafficStop(car));
}

TEST_F(TrafficLightTest, AnotherAnimationSetKeepsTheColourAndItsPhase) {
    TrafficLight& crossing = light("AtTheCrossing");
    Platform::Animator& animator = lamp("AtTheCrossing");
    crossing.OnTapDown();
    t.steps(20); // a third of the way into the one-second green
    const float phase = animator.normalisedTime();
    ASSERT_GT(phase, 0.2f);
    auto colourBlind =
        t.runtime().content()->assets().load<Platform::AnimatorController>("assets/ColourBlindColours.json");
    ASSERT_TRUE(colourBlind.ok()) << colourBlind.error().message;
    crossing.SetAnimationController(colourBlind.value());
    EXPECT_EQ(animator.controller.path(), "assets/ColourBlindColours.json");
    EXPECT_TRUE(animator.isInState("Green"));
    EXPECT_FLOAT_EQ(animator.normalisedTime(), phase);
    crossing.OnUnhold();
    t.step();
    EXPECT_TRUE(animator.isInState("Red"));
}

TEST_F(TrafficLightTest, ALightWithoutItsAnimatorIsReportedAndStillSwitches) {
    Platform::SceneObject& bare = t.world().createObject("Bare");
    auto& unlit = *bare.addComponent<TrafficLight>();
    t.step();
    EXPECT_TRUE(log.contains("Traffic light Bare has no Light animator: its colour is not shown"));
    unlit.OnTapDown();
    EXPECT_TRUE(unlit.IsGreen());
    unlit.OnUnhold();
    EXPECT_FALSE(unlit.isGreen());
}

} // namespace
