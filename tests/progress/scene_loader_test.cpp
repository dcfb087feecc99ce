/*
 * Checks how level numbers map to the build list and where loads lead. The boot scene is at index
 * 0, so level n is scene n + 1 and ten levels make 11 scenes. A test opens a scene at once, starts
 * a background load and steps the engine until the load has activated, then reads the current
 * index. SceneLoader is called through static functions, so the engine in the fixture has to exist
 * first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "progress/scene_loader.h"
#include "support/empty_scenes.h"
#include "support/test_engine.h"

using Verkado::SceneLoader;

namespace {

// A build of the boot scene and ten levels.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        std::vector<Platform::BuildListEntry> list{{"Boot", "boot"}};
        for (int level = 1; level <= 10; ++level) {
            list.push_back({"Level" + std::to_string(level), "level" + std::to_string(level)});
        }
        t.engine().scenes().setBuildList(std::move(list));
    }
    void open(int scene) { ASSERT_TRUE(t.engine().scenes().loadNow(scene).ok()); }
    // The scene a background load leads to, once it has activated.
    int sceneAfter(const SceneLoader::LoadOperation& load) {
        // Five frames are the limit, so a load that does not finish fails the check below instead
        // of hanging the test.
        for (int frame = 0; frame < 5 && !load->isDone(); ++frame) {
            t.step();
        }
        EXPECT_TRUE(load->isDone() && !load->failed());
        return SceneLoader::CurrentSceneIndex();
    }

    // Declared before t, which takes its address, and therefore destroyed after it.
    Testing::EmptyScenes scenes;
    Testing::TestEngine t{&scenes};
};

TEST_F(SceneLoaderTest, SceneAndLevelIndicesOfTheBuild) {
    struct Case {
        int scene, level;
        bool last;
    };
    for (const Case& c : {Case{0, -1, false}, Case{1, 0, false}, Case{5, 4, false}, Case{10, 9, true}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        open(c.scene);
        EXPECT_EQ(SceneLoader::CurrentSceneIndex(), c.scene);
        EXPECT_EQ(SceneLoader::CurrentLevelIndex(), c.level);
        EXPECT_EQ(SceneLoader::FromLevelToScene(c.level), c.scene);
        EXPECT_EQ(SceneLoader::IsLastLevel(), c.last);
    }
    EXPECT_EQ(SceneLoader::TotalScenes(), 11);
    // One level state per scene: the entry after the last level's keeps the last level the boot scene's.
    EXPECT_EQ(SceneLoader::SavedLevelCount(), 11);
    // Two full rounds of ten levels come first: 2 * 10 + 0 + 1 = 21.
    EXPECT_EQ(SceneLoader::DisplayedLevelNumber(0, 2), 21);
}

TEST_F(SceneLoaderTest, LoadsMoveAlongTheBuildListAndWrapAfterTheLastLevel) {
    open(3);
    EXPECT_EQ(sceneAfter(SceneLoader::NextLevelAsync()), 4);
    EXPECT_EQ(sceneAfter(SceneLoader::RestartLevelAsync()), 4);
    EXPECT_EQ(sceneAfter(SceneLoader::LoadLevelAsync(9)), 10);
    // Scene 10 is the last, so the next one is 1; the boot scene at 0 is skipped.
    EXPECT_EQ(sceneAfter(SceneLoader::NextLevelAsync()), 1);
    EXPECT_EQ(sceneAfter(SceneLoader::FirstLevelAsync()), SceneLoader::MainMenuIndex + 1);
    SceneLoader::LoadLevel(6);
    // One frame is enough for the load of level 6 to activate scene 7.
    t.step();
    EXPECT_EQ(SceneLoader::CurrentSceneIndex(), 7);
}

TEST_F(SceneLoaderTest, ALoadOutsideTheBuildListFailsAndLeavesTheSceneAsItIs) {
    open(2);
    Platform::LogCapture log;
    // Level 10 would be scene 11, one past the end. The operation is done and failed at once, with
    // no frame in between.
    const SceneLoader::LoadOperation load = SceneLoader::LoadLevelAsync(10);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(log.contains("Scene index 11 is not in the build list"));
    t.step();
    EXPECT_EQ(SceneLoader::CurrentSceneIndex(), 2);
}

TEST_F(SceneLoaderTest, ASavedLevelSceneIsBroughtIntoTheBuildsLevels) {
    struct Case {
        int saved, opened;
    };
    for (const Case& c :
         {Case{1, 1}, Case{7, 7}, Case{10, 10}, Case{11, 10}, Case{4000, 10}, Case{0, 1}, Case{-3, 1}}) {
        // Scenes 1 to 10 pass unchanged, higher ones become 10 and lower ones 1, since scene 0 is
        // not a level.
        EXPECT_EQ(SceneLoader::LevelSceneWithin(c.saved), c.opened) << "saved scene " << c.saved;
    }
    t.engine().scenes().setBuildList({{"Boot", "boot"}});
    // With only the boot scene in the list there is no level to open, hence -1.
    EXPECT_EQ(SceneLoader::LevelSceneWithin(1), -1);
}

} // namespace
