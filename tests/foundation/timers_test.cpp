/*
 * Steps timers by hand and through scene components and checks the exact step at which they fire.
 * With frames of 0.5 s of game time, the expected steps follow from the time asked for. The first
 * three tests run one frame and then call Update directly, each call taking that same frame's 0.5
 * s. The last two let the world's frames drive the components, first with a wait in them and then
 * without one.
 */
#include <gtest/gtest.h>

#include "foundation/utility_methods.h"
#include "foundation/wait_class.h"
#include "foundation/wait_while_class.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using GameHelper::WaitClass;
using GameHelper::WaitWhileClass;
using GameHelper::UtilityMethods::WaitingClass;

namespace {

class TimersTest : public ::testing::Test {
protected:
    // Frames of 0.5 s of game time: the frame delta is capped at 0.25 s, so the time scale doubles it.
    void halfSecondFrames() { t.engine().time().setTimeScale(2.0f); }
    void frame() { t.step(0.25); }

    Testing::TestEngine t;
};

// The step at which a timer fires, counting from 1; 0 when it has not fired within maxSteps.
int fireStep(WaitingClass& timer, int maxSteps) {
    // Updates before it asks, so a timer that fires in the first call gives 1; no frame runs in
    // between.
    for (int step = 1; step <= maxSteps; ++step) {
        timer.Update();
        if (timer.Done()) {
            return step;
        }
    }
    return 0;
}

TEST_F(TimersTest, ATimerFiresAtTheFirstStepWhoseEarlierStepsReachedItsTime) {
    halfSecondFrames();
    frame();
    struct Case {
        float finishTime;
        int expectedStep;
    };
    // The time is compared before the step's own 0.5 s is added: 10 s needs 20 earlier steps and
    // fires at 21, while 0 s needs none and fires at 1.
    for (const Case c : {Case{0.0f, 1}, Case{0.5f, 2}, Case{10.0f, 21}}) {
        int fired = 0;
        WaitingClass timer(c.finishTime, [&] { ++fired; });
        EXPECT_EQ(fireStep(timer, 40), c.expectedStep) << "FinishTime " << c.finishTime;
        EXPECT_EQ(fired, 1);
        timer.Update();
        EXPECT_EQ(fired, 1) << "a done timer stays quiet";
    }
}

TEST_F(TimersTest, FinishNowFiresAtTheNextStepButChangesNothingOnceFired) {
    halfSecondFrames();
    frame();
    int fired = 0;
    WaitingClass timer(10.0f, [&] { ++fired; });
    timer.Update();
    timer.FinishNow();
    EXPECT_FALSE(timer.Done());
    timer.Update();
    EXPECT_EQ(fired, 1);

    timer.FinishNow();
    timer.Update();
    EXPECT_EQ(fired, 1);
    timer.Reset();
    EXPECT_FALSE(timer.Done());
    // The 21 also shows that the FinishNow made after the firing was not kept for the next round.
    EXPECT_EQ(fireStep(timer, 40), 21) << "Reset starts the full time again";
    EXPECT_EQ(timer.FinishTime(), 10.0f);
}

TEST_F(TimersTest, AResetInsideOnFinishLeavesJustThatFramesTime) {
    halfSecondFrames();
    frame();
    int fired = 0;
    WaitingClass timer(1.0f);
    timer.OnFinish = [&] {
        ++fired;
        timer.Reset();
    };
    // Steps 1 and 2 gather 1 s and step 3 fires; the reset clears that, then step 3 adds its own
    // 0.5 s, so step 4 alone completes the next second.
    EXPECT_EQ(fireStep(timer, 10), 0) << "reset at once, it never reads as done";
    EXPECT_EQ(fired, 4) << "steps 3, 5, 7 and 9: the reset keeps the 0.5 s of the step that fired";
}

TEST_F(TimersTest, TheWaitComponentsStepTheirWaitEveryFrameUntilDone) {
    halfSecondFrames();
    auto& wait = *t.world().createObject("wait").addComponent<WaitClass>();
    int waited = 0;
    wait.Wait.emplace(1.0f, [&] { ++waited; });
    bool ready = false;
    int tested = 0;
    auto& condition = *t.world().createObject("condition").addComponent<WaitWhileClass>();
    condition.WaitWhile.emplace([&] {
        ++tested;
        return ready;
    });

    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(waited, 1) << "fired at the third frame, after 1 s gathered in two";
    EXPECT_TRUE(wait.Done());
    EXPECT_EQ(tested, 3);
    EXPECT_FALSE(condition.Done());
    ready = true;
    // The first of these frames runs the fourth test and ends the wait; the second would raise the
    // count if a done wait still tested.
    frame();
    frame();
    EXPECT_TRUE(condition.Done()) << "the wait ends when the test gives true";
    EXPECT_EQ(tested, 4) << "no test once done";

    wait.ResetTime();
    condition.ResetTime();
    EXPECT_FALSE(wait.Done());
    EXPECT_FALSE(condition.Done());
    // ready is still true, so one frame is enough to end the wait again.
    frame();
    EXPECT_TRUE(condition.Done());
}

TEST_F(TimersTest, TheWaitComponentsWithoutAWaitLogAndGiveFalse) {
    auto& wait = *t.world().createObject("wait").addComponent<WaitClass>();
    auto& condition = *t.world().createObject("condition").addComponent<WaitWhileClass>();
    Platform::LogCapture log;
    t.step();
    EXPECT_TRUE(log.lines().empty()) << "stepping nothing is fine";
    wait.ResetTime();
    condition.ResetTime();
    EXPECT_FALSE(wait.Done());
    EXPECT_FALSE(condition.Done());
    // The calls above log in order, both resets first, and the two components use the same texts.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0].text, "Wait Is Null. Can Not Reset");
    EXPECT_EQ(log.lines()[1].text, "Wait Is Null. Can Not Reset");
    EXPECT_EQ(log.lines()[2].text, "Wait Is Null. Returning false");
    EXPECT_EQ(log.lines()[3].text, "Wait Is Null. Returning false");
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 4);
}

} // namespace
