/*
 * Checks that a StateObjects component shows the object paired with its animator's current state
 * and hides the others. The fixture builds one marker object with two children and a four-state
 * controller, and the tests move the animator by trigger, by play() and by letting states run out.
 * A separate case gives the component lists of different lengths and expects a log message.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/state_objects.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

// A status marker: nothing shown at rest, a tick for a while, a cross from the crash on.
class StateObjectsTest : public ::testing::Test {
protected:
    StateObjectsTest() {
        auto controller = std::make_shared<AnimatorController>();
        // Tick lasts 0.5 s and falls back to Null; Crash lasts 0.2 s and goes on to Wreck, which
        // loops and so stays.
        controller->states = {{"Null", 1.0f, true, ""},
                              {"Tick", 0.5f, false, "Null"},
                              {"Crash", 0.2f, false, "Wreck"},
                              {"Wreck", 1.0f, true, ""}};
        controller->transitions = {{"Any", "NearEnd", "Tick"}};
        controller->defaultState = "Null";

        // Built detached, so that the controller and both lists are complete before attach() puts
        // the object into a scene. The first test relies on this: it finds both children hidden
        // before any step.
        SceneObject& root = t.world().createDetached("Status");
        tick = &t.world().createDetached("Tick", &root);
        cross = &t.world().createDetached("Cross", &root);
        animator = root.addComponent<Animator>();
        animator->controller = AssetRef<AnimatorController>(std::move(controller), "assets/Status.json");
        StateObjects& shown = *root.addComponent<StateObjects>();
        shown.states = {"Tick", "Crash", "Wreck"};
        // Paired with states by index. Cross appears twice, so the change from Crash to Wreck must
        // not hide it as the object of the state just left.
        shown.objects = {ObjectRef(tick), ObjectRef(cross), ObjectRef(cross)};
        t.world().attach(root, t.world().survivingScene());
    }

    Testing::TestEngine t{{.servers = {.animation = true}}};
    Animator* animator = nullptr;
    SceneObject* tick = nullptr;
    SceneObject* cross = nullptr;
};

} // namespace

TEST_F(StateObjectsTest, OnlyTheCurrentStatesObjectIsShown) {
    EXPECT_FALSE(tick->activeSelf());
    EXPECT_FALSE(cross->activeSelf());
    animator->setTrigger("NearEnd");
    t.step();
    EXPECT_TRUE(tick->activeSelf());
    t.steps(40); // the tick has run its length and gone back to rest
    EXPECT_FALSE(tick->activeSelf());
    // Takes effect at once: the cross is checked without a step in between.
    animator->play("Crash");
    EXPECT_TRUE(cross->activeSelf());
    t.steps(30); // into the wreck state, which the same object shows
    EXPECT_TRUE(animator->isInState("Wreck"));
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_FALSE(tick->activeSelf());
}

TEST_F(StateObjectsTest, UnequalListsAreReported) {
    SceneObject& other = t.world().createObject("Other");
    other.addComponent<Animator>();
    auto* shown = other.addComponent<StateObjects>();
    LogCapture log;
    shown->states = {"A", "B"};
    shown->objects = {ObjectRef(tick)};
    // The capture opened after the component was added, so enabling it again is what makes it
    // compare the two lists while the log is being watched.
    shown->setEnabled(false);
    shown->setEnabled(true);
    EXPECT_TRUE(log.contains("Other: StateObjects has 2 states but 1 objects"));
}
