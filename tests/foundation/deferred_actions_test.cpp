/*
 * Schedules actions through the helper's single host component and checks which of them run, in
 * which frame and in what order. An action waits either for a time or for a polled check, and
 * several are tied to an owner component whose destruction cancels them. Recorded actions append
 * their names to one shared list, which the tests clear between phases to drop earlier runs. The
 * host belongs to a scene, so a scene change ends whatever is still pending on it.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/helper.h"
#include "foundation/plain_scenes.h"
#include "platform/core/log.h"
#include "platform/core/refs.h"

using GameHelper::Helper;

namespace {

// Has no behaviour of its own: only its lifetime matters, as something that actions can be tied
// to.
class Owner : public Platform::Component {};

class DeferredActionsTest : public ::testing::Test, protected FoundationTesting::SceneFixture {
protected:
    // The action keeps its own copy of the name because it runs frames after this call has
    // returned. It also holds a pointer to the fixture, whose list it appends to.
    Helper::Action record(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
    Owner& owner() { return *t.world().createObject("owner").addComponent<Owner>(); }

    std::vector<std::string> ran;
};

TEST_F(DeferredActionsTest, TheHostIsOneObjectNamedTumbreloInTheActiveScene) {
    Helper* helper = Helper::Instance();
    EXPECT_EQ(helper, Helper::Instance());
    EXPECT_EQ(helper->object().name(), "Tumbrelo");
    EXPECT_EQ(helper->object().scene(), t.world().activeScene());
}

TEST_F(DeferredActionsTest, NoActionRunsInsideTheCallThatSchedulesIt) {
    // Waits of 0 s and checks that already hold are the cases that could run at once, yet they
    // must wait for the next step. WaitWhile releases on false, the reverse of WaitUntil, so all
    // four are due together and run in the order they were scheduled.
    Helper::Instance()->WaitAndDo(0.0f, record("game"));
    Helper::Instance()->WaitAndDoRealtime(0.0f, record("real"));
    Helper::Instance()->WaitUntil([] { return true; }, record("until"));
    Helper::Instance()->WaitWhile([] { return false; }, record("while"));
    EXPECT_TRUE(ran.empty());
    t.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"game", "real", "until", "while"}));
    t.steps(3);
    EXPECT_EQ(ran.size(), 4u) << "each action runs once";
}

TEST_F(DeferredActionsTest, TimeScaleZeroFreezesGameTimeOnlyWhileEveryOtherWaitGoesOn) {
    t.engine().time().setTimeScale(0.0f);
    bool released = false;
    int updates = 0;
    int doWhileCalls = 0;
    Helper::Instance()->WaitAndDo(0.5f, record("game"));
    Helper::Instance()->WaitAndDoRealtime(0.5f, record("real"));
    Helper::Instance()->WaitUntil([&] { return released; }, record("until"));
    Helper::Instance()->WaitWhile([&] { return !released; }, record("while"));
    Helper::Instance()->WaitWhileUpdate([&] { return !released; }, [&] { ++updates; });
    Helper::Instance()->DoWhile([&] {
        ++doWhileCalls;
        return !released;
    });

    // 40 frames of 0.025 s are 1 s of real time, twice the wait of 0.5 s, while game time has not
    // moved at all.
    t.steps(40, 0.025);
    EXPECT_EQ(ran, (std::vector<std::string>{"real"}));
    released = true;
    t.step(0.025);
    EXPECT_EQ(ran, (std::vector<std::string>{"real", "until", "while"}));
    EXPECT_EQ(updates, 41)
        << "once inside the call and at the end of each of the 40 frames before the release";
    // Unlike WaitWhileUpdate, DoWhile makes no call while it is being scheduled: 40 frames giving
    // true and one giving false make 41.
    EXPECT_EQ(doWhileCalls, 41) << "once per frame, the last call giving false";

    t.steps(10, 0.025);
    EXPECT_EQ(ran.size(), 3u);
    t.engine().time().setTimeScale(1.0f);
    // Game time starts to count only now, since the scale was 0 from before the action was
    // scheduled. The 20th frame of 0.025 s completes its 0.5 s.
    t.steps(19, 0.025);
    EXPECT_EQ(ran.size(), 3u) << "0.475 s of game time";
    t.step(0.025);
    EXPECT_EQ(ran.back(), "game");
}

TEST_F(DeferredActionsTest, WaitWhileUpdateRunsOncePerTrueTestStartingInsideTheCall) {
    struct Case {
        int trueTests;
        int expectedRuns;
    };
    // With 3 true tests the check answers true, true, true, false, and the action runs after each
    // true: 3 runs and 4 tests. With 0 the very first test, inside the call, is false and nothing
    // runs.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        int tests = 0;
        int runs = 0;
        Helper::Instance()->WaitWhileUpdate([&] { return tests++ < c.trueTests; }, [&] { ++runs; });
        EXPECT_EQ(runs, c.trueTests > 0 ? 1 : 0)
            << c.trueTests << " true tests: the first run is inside the call";
        // The lambdas refer to variables of this loop pass, so the steps must be enough for the
        // wait to end before those go out of scope. Six cover the longest case, which needs three.
        t.steps(6);
        EXPECT_EQ(runs, c.expectedRuns) << c.trueTests << " true tests";
        EXPECT_EQ(tests, c.trueTests + 1) << "the check is tested before every run and once more";
    }
}

TEST_F(DeferredActionsTest, LaterRunsOfWaitWhileUpdateComeAtTheEndOfTheFrame) {
    // Notes in its frame hook how many runs have happened by then. The start value of -1 tells a
    // hook that was not called from one that saw no run.
    class Counter : public Platform::Component {
    public:
        int runs = 0;
        int runsSeenInFrame = -1;
        void onFrame() override { runsSeenInFrame = runs; }
    };
    Counter& counter = *t.world().createObject("counter").addComponent<Counter>();
    Helper::Instance()->WaitWhileUpdate([] { return true; }, [&] { ++counter.runs; });
    t.step();
    EXPECT_EQ(counter.runsSeenInFrame, 1) << "the frame's hooks see only the run made inside the call";
    EXPECT_EQ(counter.runs, 2);
}

TEST_F(DeferredActionsTest, AnActionPendingAtASceneLoadNeverRunsAndTheNextUseMakesAFreshHost) {
    // A reference of this type can still be asked once the object is gone, when it tests false. A
    // raw pointer could not tell.
    const Platform::ObjectRef oldHost = &Helper::Instance()->object();
    bool open = false;
    Helper::Instance()->WaitAndDo(0.1f, record("game"));
    Helper::Instance()->WaitAndDoRealtime(0.1f, record("real"));
    Helper::Instance()->WaitUntil([&] { return open; }, record("until"));
    Helper::Instance()->WaitWhileUpdate([] { return true; }, record("update"));
    // Drops the run that WaitWhileUpdate made inside its call, so that the list shows only what
    // the coming frame adds.
    ran.clear();

    t.engine().scenes().load(1); // at the end of this frame
    t.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"update"})) << "only the end-of-frame run before the switch";
    ran.clear();
    // From here the check would release its action at the next poll, so an empty list shows that
    // it is no longer polled.
    open = true;
    t.steps(20);
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(oldHost);

    Helper* fresh = Helper::Instance();
    EXPECT_EQ(fresh->object().scene(), t.world().activeScene());
    fresh->WaitAndDo(0.0f, record("after load"));
    t.step();
    EXPECT_EQ(ran, (std::vector<std::string>{"after load"}));
}

// Uses no fixture, because SceneFixture loads a scene in its constructor and here the host has to
// exist before one is loaded.
TEST(DeferredActionsWithoutScene, AHostMadeBeforeAnySceneStillEndsAtTheFirstSceneChange) {
    // Declared before the engine, which is given its address, so that it is destroyed after it.
    FoundationTesting::PlainScenes scenes;
    Testing::TestEngine t(&scenes);
    t.engine().scenes().setBuildList({{"First", "first"}});
    bool ran = false;
    Helper::Instance()->WaitAndDo(0.1f, [&] { ran = true; });
    ASSERT_TRUE(t.engine().scenes().loadNow(0).ok());
    t.steps(20);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Helper::Instance()->object().scene(), t.world().activeScene());
}

TEST_F(DeferredActionsTest, AnOwnersDestructionCancelsItsActionsAndStopsPollingItsChecks) {
    Owner& doomed = owner();
    Owner& kept = owner();
    int polls = 0;
    Helper::Instance()->WaitAndDo(0.1f, record("game"), &doomed);
    Helper::Instance()->WaitAndDoRealtime(0.1f, record("real"), &doomed);
    Helper::Instance()->WaitUntil(
        [&] {
            ++polls;
            return false;
        },
        record("until"), &doomed);
    Helper::Instance()->WaitWhileUpdate([] { return true; }, record("update"), &doomed);
    // Has the same delay as the cancelled game time action, so its run shows that the steps below
    // were long enough for that one too.
    Helper::Instance()->WaitAndDo(0.1f, record("kept"), &kept);
    ran.clear();

    // One frame with the owner alive gives a poll count to compare with, and 20 more frames after
    // its destruction must not raise it.
    t.step();
    const int pollsBefore = polls;
    ran.clear();
    t.world().destroy(doomed.object());
    t.steps(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(polls, pollsBefore);
}

TEST_F(DeferredActionsTest, MissingActionsAndFailingChecksAreLoggedAndNothingEscapesTheFrame) {
    Platform::LogCapture log;
    // An empty action or check is refused by the call itself, so the messages are there before a
    // step.
    Helper::Instance()->WaitAndDo(0.0f, {});
    Helper::Instance()->WaitUntil({}, record("until"));
    EXPECT_TRUE(log.contains("Helper.WaitAndDo: no action given"));
    EXPECT_TRUE(log.contains("Helper.WaitUntil: no check given"));

    // A check that throws ends its wait without running the action, so this name must not reach
    // the list.
    Helper::Instance()->WaitUntil([]() -> bool { throw std::runtime_error("broken"); },
                                  record("after throw"));
    Helper::Instance()->WaitAndDo(0.0f, [] { throw std::runtime_error("action broke"); });
    // Due in the same frame as the throwing action and scheduled after it, to show that one
    // exception does not stop the rest.
    Helper::Instance()->WaitAndDo(0.0f, record("still runs"));
    t.steps(2);
    EXPECT_TRUE(log.contains("Routine ended by its wait condition throwing an exception: broken"));
    EXPECT_TRUE(log.contains("action broke"));
    EXPECT_EQ(ran, (std::vector<std::string>{"still runs"}));
}

} // namespace
