/*
 * Drives animators through an engine that runs the animation server, and checks which state each
 * one is in, how far it has run and which states it entered. A controller supplies states and
 * transitions; attaching the object enables the animator, which enters its default state. After
 * that play() changes state at once, while a trigger waits for the next step. Content faults are
 * logged, and what remains of the controller is still used.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// States are given as name, length in seconds, whether they loop, and the next state; transitions
// as from, trigger, to. "Any" as the origin matches whatever state is current. The path is what
// log lines name as the place of a fault.
AssetRef<AnimatorController> makeController(std::vector<AnimationState> states,
                                            std::vector<AnimatorTransition> transitions,
                                            std::string defaultState = "",
                                            std::string path = "assets/Test.json") {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = std::move(states);
    controller->transitions = std::move(transitions);
    controller->defaultState = std::move(defaultState);
    return AssetRef<AnimatorController>(std::move(controller), std::move(path));
}

// A traffic light: three looping colours, each reached from any state by its trigger.
AssetRef<AnimatorController> trafficLight() {
    return makeController({{"Green", 2.0f, true, ""}, {"Red", 2.0f, true, ""}, {"Yellow", 2.0f, true, ""}},
                          {{"Any", "Red", "Red"}, {"Any", "Green", "Green"}, {"Any", "Yellow", "Yellow"}},
                          "Red");
}

// A car's status marker: hidden until the tick plays once; the crash state takes no trigger.
AssetRef<AnimatorController> statusMarker() {
    // No default state is named, so the machine starts in the first one, Hidden.
    return makeController(
        {{"Hidden", 1.0f, true, ""}, {"Tick", 0.5f, false, "Hidden"}, {"Crash", 1.0f, false, ""}},
        {{"Hidden", "NearEnd", "Tick"}});
}

class AnimatorTest : public ::testing::Test {
protected:
    // The object is built detached so that the controller and the subscription are in place before
    // attaching enables it. Attached earlier, the entry into the default state would be missing
    // from the record.
    Animator& makeAnimator(AssetRef<AnimatorController> controller, const std::string& name = "Light") {
        SceneObject& object = t.world().createDetached(name);
        Animator& animator = *object.addComponent<Animator>();
        animator.controller = std::move(controller);
        animator.stateEntered.subscribe([this](std::int32_t hash) { entered.push_back(hash); });
        t.world().attach(object, t.world().survivingScene());
        return animator;
    }

    Testing::TestEngine t{{.servers = {.animation = true}}};
    // Shared by all animators of a test, in the order of entry.
    std::vector<std::int32_t> entered;
};

} // namespace

TEST(AnimatorHash, IsThirtyTwoBitFnv1aOfTheBytes) {
    // The hash is returned signed, so constants above 0x7fffffff need the cast. The empty string
    // gives the starting value of FNV-1a, as no byte is mixed in.
    static_assert(Animator::stringToHash("") == static_cast<std::int32_t>(0x811c9dc5u));
    EXPECT_EQ(Animator::stringToHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(Animator::stringToHash("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
    EXPECT_NE(Animator::stringToHash("Red"), Animator::stringToHash("red"));
}

TEST_F(AnimatorTest, EnablingEntersTheDefaultStateAndTriggersMoveItOnTheNextAnimationStep) {
    Animator& light = makeAnimator(trafficLight());
    EXPECT_TRUE(light.isInState("Red"));
    EXPECT_EQ(entered, std::vector<std::int32_t>{Animator::stringToHash("Red")});

    light.setTrigger("Green");
    EXPECT_TRUE(light.isInState("Red")); // triggers are taken when animation runs
    t.step();
    EXPECT_TRUE(light.isInState(Animator::stringToHash("Green")));
    EXPECT_EQ(light.currentStateName(), "Green");
    t.steps(3);
    EXPECT_TRUE(light.isInState("Green")); // the trigger was consumed

    // Reset before the step: as if it had never been set. By hash works as by name.
    light.setTrigger(Animator::stringToHash("Yellow"));
    light.resetTrigger("Yellow");
    light.setTrigger("Red");
    t.step();
    EXPECT_EQ(light.currentStateHash(), Animator::stringToHash("Red"));
    // Red on enabling, then Green, then Red again: the Yellow trigger that was reset caused no
    // entry.
    EXPECT_EQ(entered.size(), 3u);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionFromTheCurrentStateAndStatesRunOnToTheirNext) {
    Animator& marker = makeAnimator(statusMarker(), "Marker");
    // Unlike a trigger, play() needs no transition and takes effect at once.
    marker.play("Crash");
    marker.setTrigger("NearEnd"); // no transition leaves Crash: the trigger stays set
    t.steps(90);
    EXPECT_TRUE(marker.isInState("Crash"));
    EXPECT_EQ(marker.normalisedTime(), 1.0f); // ran its length, has no next state: holds its end

    marker.play("Hidden");
    // The trigger set during Crash is still waiting, and Hidden has a transition for it. Tick then
    // starts at zero: the 0.1 seconds of this step are not counted towards it.
    t.step(0.1);
    ASSERT_TRUE(marker.isInState("Tick"));
    EXPECT_EQ(marker.normalisedTime(), 0.0f);
    // A quarter of a second is half of Tick's 0.5. The next quarter completes it, and the same
    // step moves on to Hidden.
    t.step(0.25);
    EXPECT_NEAR(marker.normalisedTime(), 0.5f, 1e-5f);
    t.step(0.25);
    EXPECT_TRUE(marker.isInState("Hidden"));
    const std::vector<std::int32_t> expected{
        Animator::stringToHash("Hidden"), Animator::stringToHash("Crash"), Animator::stringToHash("Hidden"),
        Animator::stringToHash("Tick"), Animator::stringToHash("Hidden")};
    EXPECT_EQ(entered, expected);
}

TEST_F(AnimatorTest, PlayEntersAtANormalisedTimeThatLoopsWrapAndTimeScaleZeroHolds) {
    Animator& light = makeAnimator(trafficLight());
    light.play("Green", 0.25f);
    EXPECT_TRUE(light.isInState("Green"));
    EXPECT_FLOAT_EQ(light.normalisedTime(), 0.25f);
    // Four steps of 0.25 are one second, half of Green's length of 2, so 0.25 becomes 0.75.
    // Another second gives 1.25, which wraps to 0.25.
    t.steps(4, 0.25);
    EXPECT_NEAR(light.normalisedTime(), 0.75f, 1e-5f);
    t.steps(4, 0.25);
    EXPECT_NEAR(light.normalisedTime(), 0.25f, 1e-5f);

    t.engine().time().setTimeScale(0.0f);
    t.steps(10, 0.25);
    EXPECT_NEAR(light.normalisedTime(), 0.25f, 1e-5f);
    light.setTrigger("Red"); // a paused machine still changes state on a trigger
    t.step();
    EXPECT_TRUE(light.isInState("Red"));
}

TEST_F(AnimatorTest, ANewControllerCanTakeOverTheCurrentStateAndPhase) {
    Animator& light = makeAnimator(trafficLight());
    light.play("Green", 0.4f);
    // State and phase have to be read before the controller is replaced, since setController()
    // starts over in the default state, Red.
    const std::int32_t state = light.currentStateHash();
    const float phase = light.normalisedTime();
    light.setController(trafficLight()); // the colour-blind look: same states, other pictures
    EXPECT_TRUE(light.isInState("Red"));
    light.play(state, phase);
    EXPECT_TRUE(light.isInState("Green"));
    EXPECT_FLOAT_EQ(light.normalisedTime(), 0.4f);
}

TEST_F(AnimatorTest, OnlyEnabledAnimatorsOnActiveObjectsAdvanceAndReenablingStartsOver) {
    Animator& light = makeAnimator(trafficLight());
    // Deactivating the object before any step runs leaves the trigger untaken, and it is discarded
    // with the disable.
    light.setTrigger("Green");
    light.object().setActive(false);
    t.steps(5, 0.25);
    light.object().setActive(true);
    EXPECT_TRUE(light.isInState("Red"));
    t.step();
    EXPECT_TRUE(light.isInState("Red")); // the trigger did not survive the disable
    // Moves Red off its start, so that the zero after re-enabling shows a restart and not a phase
    // that never moved.
    t.step(0.25);
    light.setEnabled(false);
    t.steps(4, 0.25);
    light.setEnabled(true);
    EXPECT_EQ(light.normalisedTime(), 0.0f);

    Animator& other = makeAnimator(trafficLight(), "Other");
    // The step after this must run with one animator gone and still serve the other.
    t.world().destroy(light.object());
    other.setTrigger("Yellow");
    t.step();
    EXPECT_TRUE(other.isInState("Yellow"));
}

TEST_F(AnimatorTest, ContentFaultsAreLoggedWithTheirPlaceAndTheRestStillRuns) {
    // The capture has to exist before the animator is made, because the controller's faults are
    // logged while it is being attached.
    LogCapture log;
    Animator& broken = makeAnimator(
        makeController({{"Idle", 1.0f, true, "Nowhere"},
                        {"Idle", 1.0f, false, ""},
                        {"Open", -1.0f, false, ""},
                        {"", 1.0f, false, ""}},
                       {{"Idle", "Open", "Open"}, {"Closed", "Shut", "Idle"}, {"Any", "", "Idle"}}, "Missing",
                       "assets/Garage.json"),
        "Garage");
    // The indexes are those of the lists as written, so entries that are left out still count: the
    // nameless state is states[3] although states[1] was dropped.
    for (const char* line :
         {"assets/Garage.json: states[0].next: no state named \"Nowhere\"",
          "assets/Garage.json: states[1]: a second state named \"Idle\"; it is left out",
          "assets/Garage.json: states[2].length: a length cannot be negative; 0 is used",
          "assets/Garage.json: states[3]: a state needs a name; it is left out",
          "assets/Garage.json: transitions[1].from: no state named \"Closed\"",
          "assets/Garage.json: transitions[2].trigger: a transition needs a trigger; it is left out",
          "assets/Garage.json: defaultState: no state named \"Missing\""}) {
        EXPECT_TRUE(log.contains(line)) << line;
    }
    // Seven expected lines and seven errors: no fault is reported twice, and the valid transition
    // from Idle draws no complaint.
    EXPECT_EQ(log.count(LogLevel::Error), 7);
    EXPECT_TRUE(broken.isInState("Idle")); // the first state stands in for a missing default
    broken.setTrigger("Open");
    t.step();
    EXPECT_TRUE(broken.isInState("Open"));
    // The negative length was replaced by 0, and a state without length that does not loop is at
    // its end as soon as it is entered.
    EXPECT_EQ(broken.normalisedTime(), 1.0f);

    log.clear();
    broken.setTrigger("Slam");
    broken.play("Ajar");
    broken.resetTrigger("Slam"); // resetting what does not exist is harmless
    EXPECT_TRUE(log.contains("Animator on Garage: assets/Garage.json has no trigger \"Slam\""));
    EXPECT_TRUE(log.contains("Animator on Garage: assets/Garage.json has no state \"Ajar\""));
    // Only the unknown trigger and the unknown state left a line; the reset left none.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(broken.isInState("Open"));

    Animator& bare = makeAnimator({}, "Bare");
    bare.setTrigger("Green");
    bare.play("Green");
    t.step();
    EXPECT_TRUE(log.contains("Animator on Bare has no controller; it shows no state"));
    // Zero stands for no state. It cannot be confused with the hash of an empty name, which is not
    // zero.
    EXPECT_EQ(bare.currentStateHash(), 0);
    EXPECT_EQ(bare.currentStateName(), "");
    // The missing controller is reported once, not again for setTrigger(), play() and the step.
    EXPECT_EQ(log.lines().size(), 3u);

    // Added at run time, its controller set right after: no complaint, and its default state by the next
    // frame.
    Animator& added = *t.world().createObject("Added").addComponent<Animator>();
    added.controller = trafficLight();
    t.step();
    EXPECT_TRUE(added.isInState("Red"));
    EXPECT_EQ(log.lines().size(), 3u);
}
