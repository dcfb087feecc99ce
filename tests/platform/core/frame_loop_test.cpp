/*
 * Pins the order in which a frame runs component hooks, waiting routines and installed stages.
 * Recorders append a name to one shared list, and most tests compare that list with a full
 * expected sequence, so an extra or missing call fails just like a misplaced one. The list is
 * global and outlives the engine, so the fixture clears it before each test, and tests clear it
 * again after set-up whose calls do not matter. Later tests cover the time scale, objects made
 * during a frame, deactivation, deferred destruction and a hook that throws.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/frame_stages.h"
#include "platform/core/log.h"
#include "platform/core/refs.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    // Named after its object unless given a label of its own.
    std::string label;
    // onDestroyed comes through here too, so the object and its name must still be readable while
    // the component is being destroyed.
    void record(const char* hook) { calls.push_back((label.empty() ? object().name() : label) + hook); }
    void onCreated() override { record(".created"); }
    void onEnabled() override { record(".enabled"); }
    void onFirstFrame() override { record(".first"); }
    void onPhysicsStep() override { record(".physics"); }
    void onFrame() override { record(".frame"); }
    void onLateFrame() override { record(".late"); }
    void onDisabled() override { record(".disabled"); }
    void onDestroyed() override { record(".destroyed"); }
};

class Early : public Recorder {
public:
    // A lower number runs earlier: -10 puts this type ahead of recorders that declare nothing.
    static constexpr int executionPriority = -10;
};

class StageRecorder : public FrameStage {
public:
    explicit StageRecorder(std::string name) : name_(std::move(name)) {}
    void run() override { calls.push_back(name_); }

private:
    std::string name_;
};

class PhysicsRecorder : public PhysicsStage {
public:
    void simulate(float) override { calls.push_back("simulate"); }
    void deliverNotifications() override { calls.push_back("notify"); }
};

// Each wait resumes at a different point of the frame, and the entry after it marks where that
// was.
Routine recordEveryWait() {
    calls.push_back("routine.start");
    co_await NextPhysicsStep();
    calls.push_back("routine.physics");
    co_await NextFrame();
    calls.push_back("routine.nextframe");
    co_await EndOfFrame();
    calls.push_back("routine.endofframe");
}

Recorder& addRecorder(Testing::TestEngine& t, const std::string& label, SceneObject* parent = nullptr) {
    return *t.world().createObject(label, parent).addComponent<Recorder>();
}

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Testing::TestEngine t;
};

} // namespace

TEST_F(FrameLoopTest, OneFrameRunsEveryStageInOrder) {
    t.engine().install(StageSlot::Tweens, std::make_unique<StageRecorder>("tweens"));
    t.engine().install(StageSlot::Animation, std::make_unique<StageRecorder>("animation"));
    t.engine().install(StageSlot::Render, std::make_unique<StageRecorder>("render"));
    t.engine().install(std::make_unique<PhysicsRecorder>());
    Recorder& r = addRecorder(t, "a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.created", "a.enabled"})); // inside the call that made it
    // The routine runs up to its first wait inside this call, so "routine.start" is wiped by the
    // clear below and is not in the expected list.
    r.startRoutine(recordEveryWait());
    calls.clear();

    t.step(0.02); // exactly one physics step
    // The routine resumes after the physics notifications and then waits for the next frame. The
    // frame hooks of this same frame do not satisfy that wait, so "routine.nextframe" appears only
    // in the second step.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.first", "a.physics", "simulate", "notify", "routine.physics",
                                        "a.frame", "tweens", "animation", "a.late", "render"}));
    calls.clear();
    t.step(0.0);
    // With no time passed there is no physics step, but the frame still runs. The end-of-frame
    // wait, begun in the middle of this frame, is met in it, after rendering.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.frame", "routine.nextframe", "tweens", "animation",
                                               "a.late", "render", "routine.endofframe"}));
}

TEST_F(FrameLoopTest, HooksRunInTreeOrderUnlessAPriorityIsDeclared) {
    SceneObject& root = t.world().createObject("root");
    addRecorder(t, "child1", &root);
    // Moved in front of child1, so that tree order differs from the order of creation.
    addRecorder(t, "child2", &root).object().setSiblingIndex(0);
    t.world().createObject("early").addComponent<Early>();
    // Added last, yet its hooks must come before those of its children.
    root.addComponent<Recorder>();
    calls.clear();
    t.step(0.0);
    // Each kind of hook runs for all objects before the next kind starts, and the priority applies
    // within each kind.
    EXPECT_EQ(calls, (std::vector<std::string>{"early.first", "root.first", "child2.first", "child1.first",
                                               "early.frame", "root.frame", "child2.frame", "child1.frame",
                                               "early.late", "root.late", "child2.late", "child1.late"}));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowTheScaledAccumulator) {
    Recorder& r = addRecorder(t, "a");
    (void)r;
    auto countPhysics = [&] { return std::count(calls.begin(), calls.end(), std::string("a.physics")); };
    calls.clear();
    // A frame of about 0.0167 s is shorter than a physics step, so time is carried over: the first
    // frame runs none, the second reaches 0.0333 s, runs one and keeps 0.0133 s.
    t.steps(60, 1.0 / 60.0); // one second: fifty steps of 0.02 s
    EXPECT_EQ(countPhysics(), 50);

    t.engine().time().setTimeScale(0.0f);
    calls.clear();
    t.steps(30);
    // With a scale of 0 no scaled time builds up, so physics stands still while the frame hooks go
    // on.
    EXPECT_EQ(countPhysics(), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("a.frame")), 30);

    t.engine().time().setTimeScale(1.0f);
    calls.clear();
    t.step(5.0); // a stalled frame is capped
    // Without the cap, 5 s would ask for 250 steps of 0.02 s in a single frame.
    EXPECT_EQ(countPhysics(), static_cast<long>(Time::maximumDeltaTime / Time::fixedDeltaTime));
    EXPECT_FLOAT_EQ(t.engine().time().unscaledDeltaTime(), Time::maximumDeltaTime);
}

TEST_F(FrameLoopTest, FirstFrameHookComesBeforeAPhysicsStepInTheSameFrame) {
    addRecorder(t, "a");
    calls.clear();
    t.step(0.02);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "a.first");
    EXPECT_EQ(calls[1], "a.physics");
}

TEST_F(FrameLoopTest, ObjectsMadeDuringAFrameStartInTheNextOne) {
    class Spawner : public Component {
    public:
        void onFrame() override {
            if (!spawned) {
                spawned = true;
                // Adds a component while the frame hooks are being run, so that pass must cope
                // with new entries and leave them for the next frame.
                addRecorder(*engine, "spawned");
            }
        }
        bool spawned = false;
        Testing::TestEngine* engine = nullptr;
    };
    // The pointer is set only after addComponent returns, which is early enough because onFrame
    // first runs in the step below.
    t.world().createObject("spawner").addComponent<Spawner>()->engine = &t;
    t.step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned.created", "spawned.enabled"}));
    calls.clear();
    t.step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned.first", "spawned.frame", "spawned.late"}));
}

TEST_F(FrameLoopTest, DeactivationDisablesTheSubtreeAndStopsItsHooks) {
    SceneObject& parent = t.world().createObject("parent");
    Recorder& child = addRecorder(t, "child", &parent);
    // Gets the first-frame hook out of the way, so its absence further down means something.
    t.step(0.0);
    calls.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.object().activeInHierarchy());
    // The parent's state does not change the child's own flag, which is why activating the parent
    // brings the child back.
    EXPECT_TRUE(child.object().activeSelf());
    t.step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.disabled"}));
    calls.clear();
    parent.setActive(true);
    t.step(0.0);
    // There is no "child.first" here: being enabled again does not repeat the first-frame hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.enabled", "child.frame", "child.late"}));
    calls.clear();
    // Turning off the component alone gives the same hook, although its object stays active.
    child.setEnabled(false);
    t.step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.disabled"}));
}

TEST_F(FrameLoopTest, DestructionIsDeferredAndHandlesReadAbsentAfterwards) {
    Recorder& r = addRecorder(t, "a");
    SceneObject& object = r.object();
    Ref<Recorder> ref(&r);
    t.step(0.0);
    calls.clear();
    t.world().destroy(object);
    // The disable hook runs inside destroy, while the destroy hook waits for the next step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disabled"}));
    EXPECT_TRUE(object.isPendingDestroy());
    EXPECT_EQ(ref.get(), &r); // memory lives to the end of the frame
    t.step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disabled", "a.destroyed"}));
    // From here on r and object refer to destroyed things; only the handle may still be asked.
    EXPECT_EQ(ref.get(), nullptr);

    // The slot is reused by the next object, and the old handle still reads as absent.
    Recorder& again = addRecorder(t, "b");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(Ref<Recorder>(&again).get(), nullptr);
}

TEST_F(FrameLoopTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        void onFrame() override { throw std::runtime_error("boom"); }
    };
    // Made first, so in tree order it throws before the recorder's turn. If the exception ended
    // the pass, "after.frame" would be missing.
    t.world().createObject("thrower").addComponent<Thrower>();
    addRecorder(t, "after");
    LogCapture log;
    calls.clear();
    t.step(0.0);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "after.frame"), calls.end());
}
