// The boot screen and the level sequence on a build of four scenes: Boot, then the levels First,
// Second and Third (fixtures/). Every level scene holds a level controller that makes the screen fader.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "simulation/game_manager.h"
#include "simulation/game_runtime_options.h"
#include "support/test_engine.h"
#include "ui/screen_fader.h"

namespace {

using GameHelper::ScreenFader;
using Verkado::GameManager;
using Verkado::SceneLoader;
using Verkado::SavedData::GameProgress;
using Verkado::SavedData::LevelState;

class SceneSequenceTest : public ::testing::Test {
protected:
    struct FreshProgress {
        FreshProgress() { GameProgress::Unload(); }
        ~FreshProgress() { GameProgress::Unload(); }
    };

    void load(const std::string& name) {
        const Platform::Status status = t.runtime().loadScene(name);
        ASSERT_TRUE(status.ok()) << status.error().message;
        t.step();
    }
    std::string activeScene() const { return t.world().activeScene()->name(); }
    double now() const { return t.engine().time().time(); }
    // Steps frames until the game time reaches `seconds`.
    void runUntil(double seconds) {
        while (now() + 1e-9 < seconds) {
            t.step();
        }
    }
    // Steps at most `seconds` of game time until the scene is active; false if it never is.
    bool runUntilScene(const std::string& name, double seconds) {
        const double end = now() + seconds;
        while (activeScene() != name && now() < end) {
            t.step();
        }
        return activeScene() == name;
    }
    GameManager& manager() { return *GameManager::Instance(); }
    // The states of the levels as the store holds them: the store keeps one per scene.
    std::vector<LevelState> levels() const { return GameProgress::s_StarsReceived().value(); }

    Platform::LogCapture log;
    FreshProgress progress;
    Testing::TestEngine t{Verkado::gameRuntimeOptions(VERKADO_TEST_DIR "/simulation/sequence/fixtures")};
};

TEST_F(SceneSequenceTest, BootShowsTheLogoWaitsAndOpensTheFirstLevelOfAFreshSave) {
    load("Boot");
    ASSERT_TRUE(GameProgress::s_StarsReceived().has_value());
    EXPECT_EQ(levels().size(), 4u);

    const Platform::UiImage& logo =
        *t.world().activeScene()->find("Canvas/Logo")->getComponent<Platform::UiImage>();
    runUntil(0.5);
    EXPECT_GT(logo.color.w, 0.3f);
    EXPECT_LT(logo.color.w, 0.7f);
    runUntil(1.1);
    EXPECT_FLOAT_EQ(logo.color.w, 1.0f);

    // Half a second before the load starts, two seconds after it before it may replace the boot screen.
    runUntil(2.45);
    EXPECT_EQ(activeScene(), "Boot");
    EXPECT_TRUE(runUntilScene("First", 0.1));
    EXPECT_EQ(GameManager::ResolvedLevelIndex(), 0);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(SceneSequenceTest, AStoredUsingCloudOfZeroOpensTheLevelAsSoonAsItIsRead) {
    t.engine().preferences().setInt("UsingCloud", 0);
    load("Boot");
    runUntil(0.5);
    EXPECT_TRUE(runUntilScene("First", 0.1));
}

TEST_F(SceneSequenceTest, BootOpensTheSceneOfTheLastUnlockedLevelBroughtIntoTheBuildList) {
    struct Case {
        int savedLevels; // how many level states the save holds
        int levelsWon;   // from the first on
        const char* opened;
        bool warned;
    };
    const Case cases[] = {
        {4, 0, "First", false}, {4, 1, "Second", false},
        {4, 2, "Third", false}, {4, 3, "First", false}, // every level unlocked: the first level's scene
        {12, 7, "Third", true},                         // a save from a build with more levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.levelsWon) + " of " + std::to_string(c.savedLevels) + " levels won");
        GameProgress::Reset(c.savedLevels);
        for (int level = 0; level < c.levelsWon; ++level) {
            GameProgress::SetStar(level, 3, false);
        }
        log.clear();
        load("Boot");
        EXPECT_TRUE(runUntilScene(c.opened, 3.0));
        EXPECT_EQ(
            log.contains("the saved progress reaches scene 8, which the build list of 4 scenes does not "
                         "hold; opening scene 3"),
            c.warned);
    }
}

TEST_F(SceneSequenceTest, NextLevelGoesOnAndPlayAgainReloadsBehindTheFader) {
    load("First");
    ASSERT_NE(ScreenFader::Instance(), nullptr);
    manager().OnPlayNextLevel();
    t.step();
    EXPECT_TRUE(ScreenFader::IsFading());
    // The scene changes once the screen is covered, and the fader then reveals it.
    runUntil(1.35);
    EXPECT_EQ(activeScene(), "First");
    EXPECT_TRUE(runUntilScene("Second", 0.2));
    EXPECT_TRUE(log.contains("FadeOut!!"));
    EXPECT_TRUE(ScreenFader::IsFading());
    runUntil(now() + 0.55);
    EXPECT_FALSE(ScreenFader::IsFading());
    EXPECT_EQ(GameProgress::s_noOfPlayThroughs, 0);

    manager().GameStarted();
    manager().OnPlayAgain();
    runUntil(now() + 1.6);
    EXPECT_EQ(activeScene(), "Second");
    EXPECT_FALSE(manager().HasStarted()); // a new controller, of the reloaded scene
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(SceneSequenceTest, GoingOnFromTheLastLevelStartsANewPlayThroughAtTheFirstLevel) {
    load("Third");
    GameProgress::SetStar(0, 3, false);
    GameProgress::SetStar(1, 3, false);
    GameProgress::SetStar(2, 3, false);
    GameProgress::IncrementCoins(40);
    ASSERT_TRUE(SceneLoader::IsLastLevel());

    manager().OnPlayNextLevel();
    EXPECT_EQ(GameProgress::s_noOfPlayThroughs, 1);
    EXPECT_EQ(levels(), (std::vector<LevelState>{LevelState::ZeroStar, LevelState::Locked, LevelState::Locked,
                                                 LevelState::Locked}));
    EXPECT_EQ(GameProgress::s_coinsEarned, 40);
    EXPECT_TRUE(runUntilScene("First", 2.0));
    // The level numbers go on counting: the first level of the second play-through is the fourth.
    EXPECT_EQ(
        SceneLoader::DisplayedLevelNumber(SceneLoader::CurrentLevelIndex(), GameProgress::s_noOfPlayThroughs),
        4);

    // Only going on from the last level counts a play-through.
    manager().OnPlayNextLevel();
    EXPECT_TRUE(runUntilScene("Second", 2.0));
    EXPECT_EQ(GameProgress::s_noOfPlayThroughs, 1);
}

TEST_F(SceneSequenceTest, ASceneChangeStartedWhilePausedRunsTheGameAgain) {
    load("First");
    manager().TogglePauseGame();
    ASSERT_EQ(t.engine().time().timeScale(), 0.0f);
    GameManager::LoadLevelAsynced(2);
    EXPECT_EQ(t.engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(runUntilScene("Third", 2.0));
}

TEST_F(SceneSequenceTest, AWonLevelStoresThreeStarsAndUnlocksTheNextALostOneNothing) {
    load("First");
    manager().GoToNextLevel();
    EXPECT_EQ(manager().Result(), GameManager::LevelResult::Won);
    EXPECT_EQ(manager().GetStarForCurrentLevel(), 3);
    EXPECT_TRUE(manager().IsNextLevelUnlocked());
    EXPECT_TRUE(log.contains("Saved : ThreeStar for Level 0"));

    GameManager::LoadSceneAsynced(2);
    ASSERT_TRUE(runUntilScene("Second", 2.0));
    manager().OnCarHit();
    EXPECT_EQ(manager().Result(), GameManager::LevelResult::Lost);
    EXPECT_EQ(manager().GetStarForCurrentLevel(), 0);
    EXPECT_FALSE(manager().IsNextLevelUnlocked());
}

} // namespace
