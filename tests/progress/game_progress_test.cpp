#include <gtest/gtest.h>

#include "progress/game_progress.h"

namespace {

using Verkado::SavedData::GameProgress;
using Verkado::SavedData::LevelState;

class GameProgressTest : public ::testing::Test {
protected:
    GameProgressTest() { GameProgress::Unload(); }
    ~GameProgressTest() override { GameProgress::Unload(); }
};

TEST_F(GameProgressTest, LoadingWithNothingSavedGivesFreshProgressAndKeepsTheEquippedCar) {
    GameProgress::s_currentCarID = 5;
    GameProgress::s_coinsEarned = 300;
    GameProgress::Load(4, false);
    ASSERT_TRUE(GameProgress::s_StarsReceived().has_value());
    EXPECT_EQ(*GameProgress::s_StarsReceived(),
              (std::vector<LevelState>{LevelState::ZeroStar, LevelState::Locked, LevelState::Locked,
                                       LevelState::Locked}));
    EXPECT_EQ(GameProgress::s_availableCars, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(GameProgress::s_keysInLevels, std::vector<std::int32_t>{});
    EXPECT_EQ(GameProgress::s_coinsEarned, 0);
    EXPECT_EQ(GameProgress::s_currentCarID, 5);
    EXPECT_TRUE(GameProgress::LevelUnlocked(0));
    EXPECT_FALSE(GameProgress::LevelUnlocked(1));
    EXPECT_FALSE(GameProgress::LevelUnlocked(4));
    EXPECT_FALSE(GameProgress::LevelUnlocked(-1));
}

TEST_F(GameProgressTest, LoadingAgainKeepsTheProgressInMemory) {
    GameProgress::Load(3, false);
    GameProgress::s_coinsEarned = 42;
    GameProgress::Load(3, false);
    EXPECT_EQ(GameProgress::s_coinsEarned, 42);
}

TEST_F(GameProgressTest, ABuildWithoutLevelsStillHasItsFirstLevel) {
    GameProgress::Load(0, false);
    ASSERT_TRUE(GameProgress::s_StarsReceived().has_value());
    EXPECT_EQ(GameProgress::s_StarsReceived()->size(), 1u);
    EXPECT_TRUE(GameProgress::LevelUnlocked(0));
}

TEST_F(GameProgressTest, KeysAreCappedAtThreeAndEveryLevelKeyIsNoted) {
    GameProgress::Load(10, false);
    GameProgress::IncrementKeysEarned(3, -1);
    GameProgress::IncrementKeysEarned(1, 7);
    EXPECT_EQ(GameProgress::s_keysEarned, 3);
    GameProgress::IncrementKeysEarned(-1, -1);
    GameProgress::IncrementKeysEarned(1, 7);
    EXPECT_EQ(GameProgress::s_keysEarned, 3);
    EXPECT_EQ(GameProgress::s_keysInLevels, (std::vector<std::int32_t>{7, 7}));
}

TEST_F(GameProgressTest, StarsAndStatesDifferByOne) {
    EXPECT_EQ(GameProgress::ToStarCount(LevelState::Locked), -1);
    EXPECT_EQ(GameProgress::ToStarCount(LevelState::ThreeStar), 3);
    EXPECT_EQ(GameProgress::ToLevelState(3), LevelState::ThreeStar);
}

} // namespace
