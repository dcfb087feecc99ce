/*
 * Follows the hub as a scene component: how the first one becomes the shared instance, how one is
 * made on demand, and when it fetches its remote configuration. The tests add components to a
 * world, step frames or advance the clock, and read the results from the hub's fields, a
 * subscription and the captured log.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "services/game_controller.h"
#include "support/test_engine.h"

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is constructed first and destroyed last and also captures
    // what the engine logs while starting and shutting down.
    Platform::LogCapture log;
    Testing::TestEngine t;
};

TEST_F(GameControllerTest, TheFirstHubSurvivesAndSetsTheQualityAndACopyDestroysItself) {
    auto* first = t.world().createObject("Hub").addComponent<Backend::GameController>();
    EXPECT_TRUE(log.contains("GAMECONTROLLER AWAKE"));
    EXPECT_TRUE(first->object().survivesSceneLoads());
    EXPECT_EQ(t.engine().time().qualityLevel(), 4);
    EXPECT_EQ(Backend::GameController::GetInstance(), first);

    Platform::SceneObject& copy = t.world().createObject("Hub copy");
    copy.addComponent<Backend::GameController>();
    // The copy is only marked for destruction at this point; after the next step the shared
    // instance must still be the first hub.
    EXPECT_TRUE(copy.isPendingDestroy());
    t.step();
    EXPECT_EQ(Backend::GameController::GetInstance(), first);
}

TEST_F(GameControllerTest, WithoutAHubOneIsMadeWithItsOwnRemoteConfigurationThatKeepsTheLevelStarted) {
    Backend::GameController* hub = Backend::GameController::GetInstance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->object().survivesSceneLoads());
    ASSERT_TRUE(hub->m_remoteConfig);
    EXPECT_EQ(&hub->m_remoteConfig->object(), &hub->object());
    hub->OnLevelStarted(12, true, false);
    EXPECT_EQ(hub->m_nLevelNo, 12);
    EXPECT_TRUE(hub->m_bIsTutorial);
    EXPECT_EQ(Backend::GameController::GetInstance(), hub);
}

TEST_F(GameControllerTest, TheRemoteConfigurationIsFetchedAtTheFirstRunOnTheFirstFrameAndEveryTenMinutes) {
    std::ofstream(t.dataFolder() / "remote_config.json") << "{}";
    Platform::SceneObject& host = t.world().createObject("Hub");
    auto* remote = host.addComponent<Backend::FirebaseRemoteConfig>();
    auto* hub = host.addComponent<Backend::GameController>();
    EXPECT_EQ(hub->m_remoteConfig.get(), remote); // the one beside it
    int fetches = 0;
    remote->OnRemoteConfigUpdated.subscribe([&] { ++fetches; });
    // Counts the timer's own log line, which tells timed fetches apart from the total in
    // `fetches`.
    auto timedFetches = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const Platform::LogLine& line) {
            return line.text == "FETCH REMOTE CONFIG!!";
        });
    };

    t.step();
    // One of the two is the timer's, the other belongs to the first run.
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(timedFetches(), 1);
    t.clock().advance(599.0);
    t.step();
    EXPECT_EQ(fetches, 2);
    // 599 s were short of the ten minutes; 1.5 s more make 600.5 s and the timer fires again.
    t.clock().advance(1.5);
    t.step();
    EXPECT_EQ(fetches, 3);
    EXPECT_EQ(timedFetches(), 2);
    t.steps(3);
    EXPECT_EQ(fetches, 3);
}

} // namespace
