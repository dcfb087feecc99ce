/*
 * Runs a level through its controller and checks how it starts, counts, pauses, ends and answers
 * bad data. The tests report crashes and arrivals by calling GameManager directly, or press and
 * release the pointer and step frames so that the hold reaches the traffic light. Loading makes
 * the level active but not started. Counting needs an active level, and switching lights also
 * needs a started one that is not paused. The result leaves Running once, for Won or Lost, and
 * later events do not change it.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "progress/game_progress.h"
#include "services/firebase_remote_config.h"
#include "services/game_controller.h"
#include "simulation/cars/cars.h"
#include "simulation/hud/in_game_ui_manager.h"
#include "simulation/level/level_fixture.h"
#include "simulation/lights/traffic_light.h"

namespace {

using Verkado::GameManager;
using Verkado::TrafficLight;
using Verkado::SavedData::GameProgress;
using Verkado::SavedData::LevelState;
using Result = Verkado::GameManager::LevelResult;

class GameManagerTest : public LevelTesting::LevelFixture {
protected:
    TrafficLight& light() { return component<TrafficLight>("Light"); }
    Platform::Animator& bar() { return component<Platform::Animator>("HUD/Bar"); }
    float fill() { return Verkado::InGameUIManager::Instance()->ScoreFillAmount(); }
    // A hub in the boot scene, as the game has, whose remote configuration has fetched and activated
    // the published values (a JSON object) before the level loads.
    void bootWithRemoteValues(const std::string& published) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the boot scene and the hub can read it.
        std::ofstream(t.dataFolder() / "remote_config.json") << published;
        load("Boot");
        t.world().createObject("Hub").addComponent<Backend::GameController>();
        // Gives the hub frames in which to fetch and activate the values; the caller loads the
        // level after that.
        step(3);
    }
};

TEST_F(GameManagerTest, CreationReadsTheLevelDataAndStartsTheLevelAtOnce) {
    load("Level");
    EXPECT_TRUE(manager().LevelActive());
    // Active and started are separate states: the level already runs, while the lights wait for
    // the start.
    EXPECT_FALSE(manager().HasStarted());
    EXPECT_EQ(manager().NeededCars(), 3);
    EXPECT_EQ(manager().Result(), Result::Running);
    EXPECT_FLOAT_EQ(Verkado::Cars::LevelSpeedMultiplier, 2.0f);
    EXPECT_EQ(t.engine().time().targetFrameRate(), 60);
    // The cloud switch is stored as on when absent.
    EXPECT_TRUE(manager().GetCloudStatus());
    // The fallback of -1 tells a stored 1 from a missing entry, so this shows that the default was
    // written back.
    EXPECT_EQ(t.engine().preferences().getInt("UsingCloud", -1), 1);
    // The progress was loaded for the build's levels: the first unlocked, the rest locked.
    ASSERT_TRUE(GameProgress::s_StarsReceived().has_value());
    EXPECT_EQ(GameProgress::s_StarsReceived()->size(), 5u);
    EXPECT_EQ(manager().GetStarForCurrentLevel(), 0);
    EXPECT_FALSE(manager().IsNextLevelUnlocked());
    // The first frame drew the empty score bar.
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_TRUE(bar().isInState("Progress_Gain"));
}

TEST_F(GameManagerTest, RemoteConfigurationSetsTheCarsNeededByLocationAndTheStoredCloudSwitchIsRead) {
    // Stored before the level loads, because the controller reads the switch at its creation.
    t.engine().preferences().setInt("UsingCloud", 0);
    bootWithRemoteValues(R"({"TestTown": 2, "Elsewhere": 40})");
    load("Level");
    // The level's location is TestTown, so its 2 replaces the authored 3 and the entry for
    // Elsewhere has no effect.
    EXPECT_EQ(manager().NeededCars(), 2);
    EXPECT_FALSE(manager().GetCloudStatus());
}

TEST_F(GameManagerTest, ABrokenOrHostileRemoteCountKeepsTheAuthoredOneAndTheLevelNeedsItsCars) {
    struct Case {
        const char* published;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"TestTown": "many"})", "RemoteConfig error: key \"TestTown\""},
        {R"({"TestTown": 0})", "RemoteConfig: key \"TestTown\": expected a number from 1 to 10000, got 0"},
        {R"({"TestTown": -1})", "RemoteConfig: key \"TestTown\": expected a number from 1 to 10000, got -1"},
    };
    for (const Case& c : cases) {
        // Without clearing, a message from the case before could satisfy the log check of this
        // one.
        log.clear();
        t.restart();
        bootWithRemoteValues(c.published);
        load("Level");
        // A needed count of 0 would be met by the starting score of 0, so a few frames run to show
        // that the level does not end by itself.
        step(5);
        EXPECT_EQ(manager().NeededCars(), 3) << c.published;
        EXPECT_EQ(manager().Result(), Result::Running) << c.published;
        EXPECT_TRUE(log.contains(c.logged)) << c.published;
    }
}

TEST_F(GameManagerTest, ACrashEndsTheLevelOnceAndTurnsTheLightsRed) {
    load("Level");
    manager().GameStarted();
    press();
    // The press itself switches nothing; the light turns green in the next frame in which the
    // pointer is still held.
    step();
    ASSERT_TRUE(light().IsGreen());

    manager().OnCarHit();
    EXPECT_FALSE(manager().LevelActive());
    EXPECT_EQ(manager().Result(), Result::Lost);
    EXPECT_EQ(manager().GetAccidentCount(), 1);
    EXPECT_FALSE(light().IsGreen());
    EXPECT_FALSE(light().TakePlayerInput());

    // While the level is over nothing counts and the release is not taken.
    manager().OnCarHit();
    // This car is from the counting lane, so the score stays at 0 because the level is over and
    // not because of the car.
    manager().OnCarFinish(createCar("WhiteLane"));
    release();
    EXPECT_EQ(manager().GetAccidentCount(), 1);
    EXPECT_EQ(manager().CurrentScore(), 0);
    // The light is red, yet the hold still reads as on: with the level over, the release was not
    // passed to it.
    EXPECT_TRUE(manager().Hold().LightsOn());
    // Starting again does not bring an ended level back.
    manager().GameStarted();
    EXPECT_FALSE(manager().LevelActive());
    EXPECT_EQ(manager().Result(), Result::Lost);
}

TEST_F(GameManagerTest, TwoCarsCrashingIntoEachOtherCountOneCrash) {
    load("Level");
    Verkado::Cars& white = createCar("WhiteLane", 0.1f);
    Verkado::Cars& crossing = createCar("CrossLane", 0.1f);
    // Both cars drive towards the crossing under the normal simulation. The loop stops at the
    // crash, and after 100 frames at the latest if there is none.
    for (int i = 0; i < 100 && manager().LevelActive(); ++i) {
        step();
    }
    // One more frame leaves room for a second report of the same collision, which must not raise
    // the count to 2.
    step();
    EXPECT_EQ(manager().Result(), Result::Lost);
    EXPECT_EQ(manager().GetAccidentCount(), 1);
    EXPECT_EQ(white.CurrentCarStatus(), Verkado::CarStatus::Damaged);
    EXPECT_EQ(crossing.CurrentCarStatus(), Verkado::CarStatus::Damaged);
}

TEST_F(GameManagerTest, TheLevelIsWonWhenCountingCarsReachTheCarsNeeded) {
    load("Level");
    Verkado::Cars& white = createCar("WhiteLane");
    Verkado::Cars& black = createCar("BlackLane");

    // A car from the lane that does not count arrives without adding to the score.
    manager().OnCarFinish(black);
    EXPECT_EQ(manager().CurrentScore(), 0);
    manager().OnCarFinish(white);
    EXPECT_EQ(manager().CurrentScore(), 1);
    // The fill is the score over the cars needed, here 1 / 3.
    EXPECT_FLOAT_EQ(fill(), 1.0f / 3.0f);
    // The same car is reported again: the score counts arrivals, not distinct cars, so three calls
    // with it reach the 3 needed.
    manager().OnCarFinish(white);
    EXPECT_EQ(manager().Result(), Result::Running);
    manager().OnCarFinish(white);
    EXPECT_EQ(manager().Result(), Result::Won);
    EXPECT_FALSE(manager().LevelActive());
    EXPECT_EQ(manager().CurrentScore(), 3);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(log.contains("LEVEL ENDED: won, 3 of 3 cars, 0 crashes"));

    // Cars arriving after the end add nothing, and a later crash does not turn the win into a loss.
    manager().OnCarFinish(white);
    manager().OnCarHit();
    EXPECT_EQ(manager().CurrentScore(), 3);
    EXPECT_EQ(manager().Result(), Result::Won);
}

TEST_F(GameManagerTest, AVipCrashLosesTheLevel) {
    load("Level");
    manager().VIPCrashed();
    EXPECT_EQ(manager().Result(), Result::Lost);
    // Unlike OnCarHit, a VIP crash ends the level without adding to the accident count.
    EXPECT_EQ(manager().GetAccidentCount(), 0);
}

TEST_F(GameManagerTest, ALevelThatNeedsNoCarIsRefusedInsteadOfWonAtItsFirstFrame) {
    // The scene is loaded through the engine itself, so that the failure comes back as a status
    // the test can examine.
    const Platform::Status failed =
        t.engine().scenes().loadNow(*t.engine().scenes().findInBuildList("NoCarsNeeded"));
    ASSERT_FALSE(failed.ok());
    // The message leads from the scene through the component and its field to the asset and the
    // field in it that holds the bad value.
    EXPECT_EQ(failed.error().message,
              "scenes/NoCarsNeeded.json: GameManager: GameManager.levelData: "
              "assets/NoCarsNeeded.json: LevelData.CarNeeded: expected a number from 1 to "
              "10000, got 0");
    // A refused scene leaves no controller behind.
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, WithoutLevelDataTheLevelNeverRunsNorEnds) {
    load("NoLevelData");
    step(10);
    EXPECT_TRUE(log.contains("LevelData not assigned. Cannot Run The Game!"));
    EXPECT_FALSE(manager().LevelActive());
    // Without its data the level is inactive but has no outcome either, so it counts as neither
    // won nor lost.
    EXPECT_EQ(manager().Result(), Result::Running);
    // Creating a car answers null here, so callers have to expect that.
    EXPECT_EQ(manager().CreateCar(lane("Lane"), glm::vec3(0.0f), 0.0f), nullptr);
    press();
    EXPECT_FALSE(manager().LevelActive());
}

TEST_F(GameManagerTest, UnusableCarTemplatesAreReportedOnceByAssetAndField) {
    load("BrokenSpawnData");
    EXPECT_TRUE(
        log.contains("CarsSpawnData assets/BrokenCars.json: m_mainCar (templates/NotACar.json) has no "
                     "Cars component"));
    EXPECT_TRUE(log.contains("CarsSpawnData assets/BrokenCars.json: m_otherCars[0].Prefab is not set"));
    // Counted after the load has reported both templates; the five failed attempts below must not
    // add to it.
    const int errors = log.count(Platform::LogLevel::Error);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(manager().CreateCar(lane("Lane"), glm::vec3(0.0f), 0.0f), nullptr);
    }
    EXPECT_EQ(log.count(Platform::LogLevel::Error), errors);
    // Attempts that gave no car are not counted as spawned.
    EXPECT_EQ(manager().CarsSpawned(), 0);
}

TEST_F(GameManagerTest, BeforeTheStartHoldingSwitchesNoLight) {
    load("Level");
    // With this switched off the press cannot start the level, which leaves the hold before the
    // start to be tested alone.
    manager().m_bStartOnFirstTap = false;
    press();
    step(3);
    EXPECT_FALSE(light().IsGreen());
    release();
    EXPECT_FALSE(manager().HasStarted());

    manager().GameStarted();
    press();
    EXPECT_FALSE(light().IsGreen()); // the press frame only notes the position
    step();
    EXPECT_TRUE(light().IsGreen());
    release();
    EXPECT_FALSE(light().IsGreen());
}

TEST_F(GameManagerTest, TheFirstTapStartsTheLevelAndReportsItsNumberToTheHub) {
    load("Level");
    manager().m_bStartOnFirstTap = true; // a level scene without a goal screen
    // Set before the tap, since the level number reported at the start is worked out from it.
    GameProgress::s_noOfPlayThroughs = 2;
    press();
    EXPECT_TRUE(manager().HasStarted());
    step();
    EXPECT_TRUE(light().IsGreen());
    Backend::GameController* hub = Backend::GameController::GetInstance();
    ASSERT_NE(hub, nullptr);
    // Level index 0, one play-through after another: 0 + 1 + 2 × (5 scenes − 1).
    EXPECT_EQ(hub->m_nLevelNo, 9);
    EXPECT_FALSE(hub->m_bIsTutorial);
}

TEST_F(GameManagerTest, PauseStopsTimeAndTheHoldAndTogglesBack) {
    load("Level");
    manager().GameStarted();
    manager().TogglePauseGame();
    EXPECT_TRUE(manager().GamePaused());
    EXPECT_EQ(t.engine().time().timeScale(), 0.0f);
    press();
    // Frames still run at time scale 0, so the light stays red because the pause blocks the hold,
    // not because no frame came.
    step();
    EXPECT_FALSE(light().IsGreen());
    manager().TogglePauseGame();
    EXPECT_FALSE(manager().GamePaused());
    EXPECT_EQ(t.engine().time().timeScale(), 1.0f);
}

TEST_F(GameManagerTest, ResetProgressClearsScoreAndCrashes) {
    load("Level");
    manager().OnCarFinish(createCar("WhiteLane"));
    ASSERT_EQ(manager().CurrentScore(), 1);
    manager().ResetProgress();
    EXPECT_EQ(manager().CurrentScore(), 0);
    EXPECT_EQ(fill(), 0.0f);
    // The fill drops from 1 / 3 to 0, and a shrinking bar plays the losing animation.
    EXPECT_TRUE(bar().isInState("Progress_Lose"));
}

TEST_F(GameManagerTest, InteractablesHiddenAndShownAreThoseOfTheFirstCall) {
    load("Level");
    Verkado::Cars& early = createCar("BlackLane");
    manager().ToggleInteractables(false);
    EXPECT_FALSE(early.object().activeSelf());
    EXPECT_FALSE(object("Light").activeSelf());

    // Created after the first call had gathered its objects, so this car is not among them.
    Verkado::Cars& late = createCar("BlackLane", 0.5f);
    manager().ToggleInteractables(true);
    EXPECT_TRUE(early.object().activeSelf());
    EXPECT_TRUE(object("Light").activeSelf());
    // Hiding again works on the set from the first call and does not gather a new one, so the late
    // car stays visible.
    manager().ToggleInteractables(false);
    EXPECT_TRUE(late.object().activeSelf());
}

TEST_F(GameManagerTest, GoalScreenStopsTheLevelUntilTheStart) {
    load("Level");
    manager().GameOnGoalScreen();
    EXPECT_FALSE(manager().LevelActive());
    // The level is stopped, so this crash neither counts nor ends it.
    manager().OnCarHit();
    EXPECT_EQ(manager().GetAccidentCount(), 0);
    manager().GameStarted();
    // The start can bring the level back here because its result is still Running; after a loss it
    // cannot.
    EXPECT_TRUE(manager().LevelActive());
    EXPECT_EQ(manager().Result(), Result::Running);
}

TEST_F(GameManagerTest, WithoutAScreenFaderTheSceneChangesUncovered) {
    load("Level");
    manager().GameStarted();
    manager().OnPlayAgain();
    // The scene change takes frames to happen, so the checks on the reloaded level come after
    // these.
    step(2);
    EXPECT_FALSE(manager().HasStarted()); // a new controller, of the reloaded scene
    EXPECT_EQ(t.world().activeScene()->name(), "Level");
    EXPECT_TRUE(log.contains("GameManager: no ScreenFader to cover the scene change; it happens uncovered"));
}

} // namespace
