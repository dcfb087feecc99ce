/*
 * Holds an engine to its rules for the servers installed in it: when they are destroyed, what
 * replaces them and what a pause does. Small servers write a line to one shared list when a stage
 * runs or is skipped and when a server is destroyed, and the tests compare that list with the
 * exact sequence expected. Destructor lines carry the world's object count, so one comparison
 * shows both the order of the servers and whether the objects went first. The list is a global, so
 * the fixture empties it before each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/frame_stages.h"
#include "platform/core/input.h"
#include "support/test_engine.h"

using namespace Platform;

namespace {

std::vector<std::string> serverEvents;

// Says what is still there when it goes: a destructor that reached a world already gone would crash.
void noteDestroyed(const std::string& name) {
    // Engine::current() must still give an engine with a live world here, even while that engine
    // is being torn down.
    serverEvents.push_back(name + " destroyed, " + std::to_string(Engine::current().world().objectCount()) +
                           " objects left");
}

class NamedStage : public FrameStage {
public:
    explicit NamedStage(std::string name) : name_(std::move(name)) {}
    ~NamedStage() override { noteDestroyed(name_); }
    void run() override { serverEvents.push_back(name_ + " ran"); }
    void skip() override { serverEvents.push_back(name_ + " skipped"); }

private:
    std::string name_;
};

class NamedPhysics : public PhysicsStage {
public:
    ~NamedPhysics() override { noteDestroyed("physics"); }
    void simulate(float) override {}
    void deliverNotifications() override {}
};

class NamedInput : public InputSource {
public:
    ~NamedInput() override { noteDestroyed("input"); }
    void poll(Input&, const Time&) override {}
};

// Its destroyed hook asks for every server it might still talk to.
class ServerUser : public Component {
public:
    void onDestroyed() override {
        const Engine& engine = Engine::current();
        const bool allThere = engine.physics() != nullptr && engine.inputSource() != nullptr &&
                              engine.stage(StageSlot::Tweens) != nullptr &&
                              engine.stage(StageSlot::Render) != nullptr;
        serverEvents.push_back(std::string("object destroyed, servers ") +
                               (allThere ? "all there" : "missing"));
    }
};

class InstalledServersTest : public ::testing::Test {
protected:
    void SetUp() override { serverEvents.clear(); }
    Testing::TestEngine t;
};

TEST_F(InstalledServersTest, TeardownTakesTheObjectsFirstThenTheServersLastInstalledFirst) {
    t.engine().install(std::make_unique<NamedPhysics>());
    t.engine().install(StageSlot::Tweens, std::make_unique<NamedStage>("tweens"));
    t.engine().install(std::make_unique<NamedInput>());
    t.engine().install(StageSlot::Render, std::make_unique<NamedStage>("render"));
    t.world().createObject("user").addComponent<ServerUser>();
    // With the user, the parent and its child there are three objects, so a count of 0 in each
    // line below means the whole tree went, not just the object with the hook.
    t.world().createObject("bystander", &t.world().createObject("parent"));

    t.restart(); // the first engine goes as any owner's would
    EXPECT_EQ(serverEvents, (std::vector<std::string>{
                                "object destroyed, servers all there", "render destroyed, 0 objects left",
                                "input destroyed, 0 objects left", "tweens destroyed, 0 objects left",
                                "physics destroyed, 0 objects left"}));
    EXPECT_EQ(t.engine().physics(), nullptr) << "a new engine starts with no servers";
}

TEST_F(InstalledServersTest, AnInstallReplacesWhatHeldThePlaceAndAPausedStageSkipsItsFrames) {
    t.engine().install(StageSlot::Tweens, std::make_unique<NamedStage>("first"));
    // The reference is to the new stage; the one it displaces is destroyed within the call, and
    // its count is 0 because this test makes no objects.
    NamedStage& second = t.engine().install(StageSlot::Tweens, std::make_unique<NamedStage>("second"));
    EXPECT_EQ(serverEvents, (std::vector<std::string>{"first destroyed, 0 objects left"}));
    EXPECT_EQ(t.engine().stage(StageSlot::Tweens), &second);
    serverEvents.clear();

    t.step();
    t.engine().pauseStage(StageSlot::Tweens, true);
    // A paused stage still gets one call per frame, skip() in place of run(), and stays installed.
    t.step();
    t.engine().pauseStage(StageSlot::Tweens, false);
    t.step();
    EXPECT_EQ(serverEvents, (std::vector<std::string>{"second ran", "second skipped", "second ran"}));
    serverEvents.clear();

    t.engine().uninstall(StageSlot::Tweens);
    // This frame must add nothing: an emptied slot is neither run nor skipped, so the destruction
    // is the only line.
    t.step();
    EXPECT_EQ(serverEvents, (std::vector<std::string>{"second destroyed, 0 objects left"}));
    EXPECT_EQ(t.engine().stage(StageSlot::Tweens), nullptr);
}

} // namespace
