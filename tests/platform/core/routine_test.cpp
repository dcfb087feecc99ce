/*
 * Tests how routines wait, stop and end with their owners. The routines write words to an event
 * list as they start or resume, and the tests step the engine frame by frame and compare the list,
 * which shows both the order of the resumptions and the frame each falls in. The list belongs to
 * the fixture and the routines reach it by reference.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

class RoutineOwner : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    RoutineOwner& routineOwner(const std::string& name = "owner") {
        return *t.world().createObject(name).addComponent<RoutineOwner>();
    }
    Testing::TestEngine t;
    std::vector<std::string> events;
};

Routine waitGame(std::vector<std::string>& events, double seconds) {
    events.push_back("start");
    co_await WaitForSeconds(seconds);
    events.push_back("game");
}

Routine waitReal(std::vector<std::string>& events, double seconds) {
    co_await WaitForRealSeconds(seconds);
    events.push_back("real");
}

Routine waitUntil(std::vector<std::string>& events, const bool& flag) {
    co_await WaitUntil([&] { return flag; });
    events.push_back("until");
}

// Has no end of its own: it gives pulse0 inside startRoutine and one more per frame, so the last
// number tells how far it got.
Routine pulse(std::vector<std::string>& events) {
    for (int i = 0;; ++i) {
        events.push_back("pulse" + std::to_string(i));
        co_await NextFrame();
    }
}

} // namespace

TEST_F(RoutineTest, TheFirstStepRunsInsideStartAndAZeroWaitEndsInALaterFrame) {
    RoutineOwner& o = routineOwner();
    o.startRoutine(waitGame(events, 0.0));
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
    t.step();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "game"}));
}

TEST_F(RoutineTest, GameTimeFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
    RoutineOwner& o = routineOwner();
    o.startRoutine(waitGame(events, 1.0));
    o.startRoutine(waitReal(events, 1.0));
    t.engine().time().setTimeScale(0.0f);
    // 0.5 / 60 * 2 is 1/60 s a step, and 120 of them pass the one second both routines wait for.
    t.steps(120, 0.5 / 60.0 * 2); // two seconds of real time
    EXPECT_EQ(events, (std::vector<std::string>{"start", "real"}));
    t.engine().time().setTimeScale(1.0f);
    // These 59 frames stop short of a second, the next two pass it; had game time counted while
    // frozen, the wait would be over already.
    t.steps(59);
    EXPECT_EQ(events.size(), 2u);
    t.steps(2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "real", "game"}));
}

TEST_F(RoutineTest, GameTimeWaitEndsInTheFirstFrameThatReachesIt) {
    RoutineOwner& o = routineOwner();
    o.startRoutine(waitGame(events, 0.5));
    for (int frame = 1; frame <= 10; ++frame) {
        t.step(0.1);
        // Five steps of 0.1 reach 0.5: the list holds just start up to frame 4, and start and game
        // from frame 5 on.
        EXPECT_EQ(events.size() == 2, frame >= 5) << "frame " << frame;
    }
}

TEST_F(RoutineTest, ConditionIsPolledOncePerFrame) {
    RoutineOwner& o = routineOwner();
    bool flag = false;
    o.startRoutine(waitUntil(events, flag));
    t.steps(3);
    EXPECT_TRUE(events.empty());
    flag = true;
    t.step();
    EXPECT_EQ(events, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, StopPausesAndRestartContinuesWhereItStopped) {
    RoutineOwner& o = routineOwner();
    RoutineHandle handle = o.startRoutine(pulse(events));
    t.steps(2);
    o.stopRoutine(handle);
    t.steps(5);
    EXPECT_EQ(events, (std::vector<std::string>{"pulse0", "pulse1", "pulse2"}));
    EXPECT_TRUE(t.engine().routines().isStopped(handle));
    // Goes on inside the call, without waiting for a frame: pulse3 is there before the next step.
    // The five frames spent stopped gave no pulses.
    o.restartRoutine(handle);
    EXPECT_EQ(events.back(), "pulse3");
    t.step();
    EXPECT_EQ(events.back(), "pulse4");
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndNeverRunAfterIt) {
    RoutineOwner& o = routineOwner();
    RoutineHandle handle = o.startRoutine(pulse(events));
    RoutineOwner& other = routineOwner("other");
    RoutineHandle survivor = other.startRoutine(pulse(events));
    t.world().destroy(o.object());
    EXPECT_FALSE(t.engine().routines().exists(handle));
    EXPECT_TRUE(t.engine().routines().exists(survivor));
    events.clear();
    t.step();
    // The survivor gave its pulse0 when it started, ahead of clear(), so its next is pulse1.
    EXPECT_EQ(events, (std::vector<std::string>{"pulse1"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndAnInactiveObjectStartsNone) {
    RoutineOwner& o = routineOwner();
    RoutineHandle handle = o.startRoutine(pulse(events));
    o.object().setActive(false);
    EXPECT_FALSE(t.engine().routines().exists(handle));
    LogCapture log;
    EXPECT_TRUE(o.startRoutine(pulse(events)).isNull());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    RoutineOwner& o = routineOwner();
    // Takes what it needs as parameters: those are kept in the coroutine's frame, while captures
    // would live only as long as the lambda object.
    auto selfStopping = [](RoutineOwner& self, std::vector<std::string>& events) -> Routine {
        co_await NextFrame();
        self.object().setActive(false);
        events.push_back("after deactivation"); // runs to the next wait, then ends
        co_await NextFrame();
        events.push_back("never");
    };
    o.startRoutine(selfStopping(o, events));
    t.steps(3);
    EXPECT_EQ(events, (std::vector<std::string>{"after deactivation"}));
    EXPECT_EQ(t.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowSteps) {
    RoutineOwner& o = routineOwner();
    int steps = 0;
    auto counter = [](int& steps) -> Routine {
        for (;;) {
            co_await NextPhysicsStep();
            ++steps;
        }
    };
    o.startRoutine(counter(steps));
    t.steps(60);
    EXPECT_EQ(steps, 50);
}

namespace {

// Waits `first`, then, once resumed, `then`, noting each resumption under its name.
Routine waitTwice(std::vector<std::string>& events, std::string name, double first, double then) {
    // The name is taken by value so that the routine's frame owns it; a reference to the caller's
    // temporary would dangle after the first wait.
    co_await WaitForSeconds(first);
    events.push_back(name + "1");
    co_await WaitForSeconds(then);
    events.push_back(name + "2");
}

// Takes the handle by reference because the victim is started after this routine, and its handle
// is filled in only then.
Routine waitThenStop(std::vector<std::string>& events, Component& owner, const RoutineHandle& victim) {
    co_await WaitForSeconds(0.1);
    events.push_back("stopper");
    owner.stopRoutine(victim);
}

} // namespace

TEST_F(RoutineTest, RoutinesWakingTogetherResumeInTheOrderOfTheirWaitsWhereAWaitAgainTakesItsOldPlace) {
    // Frames of 0.25 s. A and C wake at 0.25 and wait again until 0.55; B, which began waiting between
    // them, wakes at 0.75 with them. A wait begun by a resumed routine takes that routine's place, so the
    // three resume as A, B, C: neither by wake time (A, C, B) nor by when the waits began (B, A, C).
    RoutineOwner& o = routineOwner();
    o.startRoutine(waitTwice(events, "A", 0.2, 0.3));
    o.startRoutine(waitTwice(events, "B", 0.6, 0.0));
    o.startRoutine(waitTwice(events, "C", 0.2, 0.3));
    t.steps(3, 0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"A1", "C1", "A2", "B1", "C2"}));
    // B's last wait is 0 seconds, begun in the third frame, so it ends in the fourth.
    t.step(0.25);
    EXPECT_EQ(events.back(), "B2");

    // One that wakes first may stop another due in the same frame: that one does not resume.
    events.clear();
    RoutineHandle victim;
    o.startRoutine(waitThenStop(events, o, victim));
    victim = o.startRoutine(waitGame(events, 0.1));
    // Both are due after 0.1 s; the stopper began waiting first and so resumes first.
    t.step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "stopper"}));
    EXPECT_TRUE(t.engine().routines().isStopped(victim));
    // Stopped, not ended: its wait is already over, so the restart runs it to its end inside the
    // call.
    o.restartRoutine(victim);
    EXPECT_EQ(events.back(), "game");
}
