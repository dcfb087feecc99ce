#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "services/game_controller.h"
#include "support/test_engine.h"

namespace {

class GameControllerTest : public ::testing::Test {
protected:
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
    EXPECT_TRUE(copy.isPendingDestroy());
    t.step();
    EXPECT_EQ(Backend::GameController::GetInstance(), first);
}

TEST_F(GameControllerTest, WithoutAHubOneIsMadeThatKeepsTheLevelStarted) {
    Backend::GameController* hub = Backend::GameController::GetInstance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->object().survivesSceneLoads());
    EXPECT_FALSE(hub->m_remoteConfig);
    hub->OnLevelStarted(12, true, false);
    EXPECT_EQ(hub->m_nLevelNo, 12);
    EXPECT_TRUE(hub->m_bIsTutorial);
    EXPECT_EQ(Backend::GameController::GetInstance(), hub);
}

} // namespace
