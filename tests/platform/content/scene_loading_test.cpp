/*
 * Follows the change from one scene to another, by a direct load and by a background operation,
 * and checks which objects remain, what the operation reports and the order of the manager's
 * events. The fixture loads Start before it subscribes, so the event list holds only what a test's
 * own load caused. The failure test runs its own engine on a temporary folder, because its scene
 * file has to be broken.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content_test_types.h"
#include "platform/core/log.h"
#include "platform/core/refs.h"
#include "platform/core/scene.h"

using namespace ContentTest;
using Platform::ObjectRef;

namespace {

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.loadOrFail("Start");
        engine.sceneManager().sceneLoaded.subscribe(
            [this](Platform::Scene& scene) { events.push_back("loaded " + scene.name()); });
        engine.sceneManager().activeSceneChanged.subscribe(
            [this](const std::string& old, Platform::Scene& scene) {
                events.push_back("active " + old + " -> " + scene.name());
            });
    }

    ContentEngine engine{fixtures()};
    std::vector<std::string> events;
};

} // namespace

TEST_F(SceneLoadingTest, MarkedObjectsSurviveALoadWithTheirHandles) {
    Platform::SceneObject& keeper = engine.find("Keeper");
    keeper.markSurviveSceneLoads();
    const ObjectRef keeperRef(&keeper);
    // The counterpart to the keeper: not marked, so this handle must read as empty after the load.
    const ObjectRef tree(&engine.find("Scenery/Tree"));

    engine.loadOrFail("Level2");

    // The same address shows that the object was carried over, not rebuilt.
    EXPECT_EQ(keeperRef.get(), &keeper);
    EXPECT_TRUE(keeper.activeInHierarchy());
    EXPECT_TRUE(keeper.survivesSceneLoads());
    EXPECT_FALSE(tree) << "objects not marked go with their scene";
    EXPECT_EQ(engine.activeScene().name(), "Level2");
    EXPECT_NE(engine.activeScene().find("Other"), nullptr);
    // The new scene becomes active before it is announced as loaded, so a sceneLoaded listener can
    // already rely on the active scene.
    EXPECT_EQ(events, (std::vector<std::string>{"active Start -> Level2", "loaded Level2"}));
}

TEST_F(SceneLoadingTest, BackgroundLoadWaitsForPermissionThenCompletes) {
    auto operation = engine.sceneManager().loadInBackground(1);
    // Set before the first step, since the load could otherwise activate during the steps below.
    operation->allowSceneActivation = false;
    int completions = 0;
    operation->onCompleted([&] { ++completions; });

    engine.t.steps(3);
    // While activation is held back, progress rests at 0.9; the last tenth is activation itself.
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Start");
    EXPECT_TRUE(events.empty());

    operation->allowSceneActivation = true;
    engine.t.step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    // Counted and not just flagged, so that a second callback would show.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.activeScene().name(), "Level1");
    EXPECT_NE(engine.activeScene().find("Lanes/Lane1/NearEnd"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"active Start -> Level1", "loaded Level1"}));
}

TEST(BackgroundLoadTest, AFailedBackgroundLoadCompletesAndKeepsWhatWasThere) {
    // A scene file that breaks once read: the loader thread reports it, activation keeps the old scene.
    const auto folder = Testing::makeTemporaryFolder("verkado-content");
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes/Broken.json")
        << R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
    {
        // The inner scope ends the engine before the folder it reads from is removed.
        ContentEngine broken(folder);
        // The folder has no project.json, so the build list is given by hand and index 0 is the
        // broken scene.
        broken.sceneManager().setBuildList({{"Broken", "scenes/Broken.json"}});
        Platform::SceneObject& survivor = broken.world().createObject("Survivor");
        Platform::LogCapture log;
        auto operation = broken.sceneManager().loadInBackground(0);
        int completions = 0;
        operation->onCompleted([&] { ++completions; });
        broken.t.step();
        EXPECT_TRUE(operation->isDone());
        // A failed load is also done, so isDone alone does not tell a caller that the scene is
        // there.
        EXPECT_TRUE(operation->failed());
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(log.contains("scenes/Broken.json: X: components[0]: unknown component type \"Nope\""));
        EXPECT_TRUE(survivor.activeInHierarchy());
    }
    std::filesystem::remove_all(folder);
}
