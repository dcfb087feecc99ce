/*
 * Drives the static progress store through first start, play, restart and repeated loading, and
 * compares its fields, its log and the bytes of its files. Setters change the values in memory; a
 * write puts them into the main file and turns the former main file into the backup, and a restart
 * then shows what was really stored. Load has to come before changes that are meant to last. A
 * level's state value is one above its star count, with Locked at 0.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "progress/game_progress.h"
#include "progress/scene_loader.h"
#include "store_fixture.h"

namespace {

using Verkado::SavedData::LevelState;
constexpr LevelState L = LevelState::Locked;
constexpr LevelState Z = LevelState::ZeroStar;
constexpr LevelState T = LevelState::ThreeStar;

class GameProgressTest : public ProgressTesting::StoreTest {};

TEST_F(GameProgressTest, AFirstStartSaysSoAndWritesFreshProgressKeepingTheEquippedCar) {
    // Both values are set before loading to show the difference: the coins go back to 0, while
    // equipped car 5 outlives the fresh start.
    GameProgress::s_currentCarID = 5;
    GameProgress::s_coinsEarned = 300;
    Platform::LogCapture log;
    GameProgress::Load(4, false);
    EXPECT_TRUE(log.contains("Error : " + pathOf("3dVerkado.ank").string()));
    EXPECT_TRUE(log.contains("File has not been created yet (default values will used) : 3dVerkado.ank"));
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0) << "a first start is no fault";
    EXPECT_EQ(GameProgress::s_StarsReceived(), (std::vector<LevelState>{Z, L, L, L}));
    EXPECT_EQ(GameProgress::s_availableCars, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(GameProgress::s_keysInLevels, std::vector<std::int32_t>{});
    EXPECT_EQ(GameProgress::s_coinsEarned, 0);
    EXPECT_EQ(GameProgress::s_currentCarID, 5);
    EXPECT_TRUE(stored("3dVerkado.ank"));
    EXPECT_FALSE(stored("Backup_3dVerkado.ank")) << "the backup comes with the second write";

    const std::string first = bytesOf("3dVerkado.ank");
    GameProgress::IncrementCoins(10);
    EXPECT_EQ(bytesOf("Backup_3dVerkado.ank"), first);
}

TEST_F(GameProgressTest, WinningUnlocksTheNextLevelAndStarsStayAtTheirBest) {
    GameProgress::Load(6, false);
    GameProgress::SetStar(3, 0, false); // 0 stars unlock the level itself, not the next
    Platform::LogCapture log;
    GameProgress::SetStar(4, 3, false);
    EXPECT_TRUE(log.contains("Saved : ThreeStar for Level 4"));
    // Zero stars opened level 3 alone. Three stars on level 4 also open level 5, while levels 1
    // and 2 stay locked.
    EXPECT_EQ(GameProgress::s_StarsReceived(), (std::vector<LevelState>{Z, L, L, Z, T, Z}));
    // This counts the unlocked levels from the start up to the first locked one, so the open
    // levels 3 to 5 add nothing.
    EXPECT_EQ(GameProgress::GetLastLevelUnlocked(), 1);

    log.clear();
    const std::string beforeLowerScore = bytesOf("3dVerkado.ank");
    GameProgress::SetStar(4, 2, false);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(GameProgress::s_StarsReceived(), (std::vector<LevelState>{Z, L, L, Z, T, Z}));
    // A write leaves the former main file as the backup, so a backup equal to the earlier main
    // bytes proves a write even though nothing changed.
    EXPECT_EQ(bytesOf("Backup_3dVerkado.ank"), beforeLowerScore) << "written all the same";

    GameProgress::SetStar(5, 3, false); // the last level: nothing beyond it
    GameProgress::SetStar(6, 3, false); // outside: refused
    EXPECT_EQ(GameProgress::s_StarsReceived()->size(), 6u);
    restart(6);
    EXPECT_EQ(GameProgress::s_StarsReceived(), (std::vector<LevelState>{Z, L, L, Z, T, T}));
    // The sum is of state values rather than stars: two ZeroStar entries give 1 each, two
    // ThreeStar entries 4 each and locked ones 0, which makes 10.
    EXPECT_EQ(GameProgress::GetStarsNumber(GameProgress::s_StarsReceived()), 1 + 1 + 4 + 4);
    EXPECT_EQ(GameProgress::GetStarsNumber(std::nullopt), 0);
}

TEST_F(GameProgressTest, EverythingThePlayerKeepsSurvivesARestart) {
    GameProgress::Load(levels, false);
    std::vector<std::pair<std::int64_t, std::int64_t>> told;
    const auto listener = GameProgress::s_onCoinsIncrement.subscribe(
        [&](std::int64_t added, std::int64_t total) { told.emplace_back(added, total); });
    GameProgress::IncrementCoins(30);
    GameProgress::IncrementCoins(-50);
    // The event is static and the lambda refers to a local vector, so the listener has to go
    // before the test ends. Removing it here also keeps the large increment below out of told.
    GameProgress::s_onCoinsIncrement.unsubscribe(listener);
    EXPECT_EQ(told, (std::vector<std::pair<std::int64_t, std::int64_t>>{{30, 30}, {-50, -20}}));
    // 2 to the power of 40 does not fit in 32 bits, so a narrower field on the way to disk and
    // back would lose it.
    GameProgress::IncrementCoins(std::int64_t{1} << 40);
    GameProgress::SetCarAvailable(7);
    GameProgress::SetCarAvailable(7);
    GameProgress::SetCurrentCarID(7);
    GameProgress::IncrementKeysEarned(1, 2);
    GameProgress::SetKeysEarned(-4);
    EXPECT_EQ(GameProgress::OnChestOpened(), 1);
    GameProgress::SetIsGDPRShown();
    GameProgress::SetIsGDPRAccepted();
    GameProgress::SetStar(0, 3, false);

    restart();
    EXPECT_EQ(GameProgress::GetCoinsAvailable(), (std::int64_t{1} << 40) - 20);
    // A car granted twice is listed twice, and a restart does not remove the repeat.
    EXPECT_EQ(GameProgress::s_availableCars, (std::vector<std::int32_t>{0, 7, 7}));
    EXPECT_TRUE(GameProgress::IsCarAvailable(7));
    EXPECT_FALSE(GameProgress::IsCarAvailable(3));
    EXPECT_EQ(GameProgress::s_currentCarID, 7);
    EXPECT_EQ(GameProgress::s_keysInLevels, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(GameProgress::GetKeysEarned(), -4);
    EXPECT_EQ(GameProgress::s_noOfGaragesOpened, 1) << "it went with the star's write";
    EXPECT_TRUE(GameProgress::s_isGDPRShown);
    EXPECT_TRUE(GameProgress::s_isGDPRAccepted);
    EXPECT_EQ(GameProgress::GetLastLevelUnlocked(), 2);
}

TEST_F(GameProgressTest, AFinishedPlayThroughStartsTheLevelsAgainAndKeepsTheRest) {
    GameProgress::Load(3, false);
    GameProgress::IncrementCoins(80);
    GameProgress::SetCarAvailable(4);
    for (int level = 0; level < 3; ++level) {
        GameProgress::SetStar(level, 3, false);
    }
    EXPECT_EQ(GameProgress::GetLastLevelUnlocked(), Verkado::SceneLoader::ExtraLevel) << "all unlocked";
    GameProgress::OnReachedLastLevel();
    restart(3);
    EXPECT_EQ(GameProgress::s_StarsReceived(), (std::vector<LevelState>{Z, L, L}));
    EXPECT_EQ(GameProgress::s_noOfPlayThroughs, 1);
    EXPECT_EQ(GameProgress::s_coinsEarned, 80);
    EXPECT_EQ(GameProgress::s_availableCars, (std::vector<std::int32_t>{0, 4}));
}

TEST_F(GameProgressTest, TheLevelArrayKeepsItsLengthAndLocksLevelsTheBuildDoesNotHave) {
    GameProgress::Load(20, false);
    GameProgress::SetStar(14, 3, false);
    GameProgress::SetStar(19, 3, false);
    restart(25); // a build with more levels
    ASSERT_EQ(GameProgress::s_StarsReceived()->size(), 25u);
    // The file's 20 entries are kept and the 5 new ones start locked. Level 20 is among them,
    // since level 19 was the last one when it was won.
    EXPECT_EQ(GameProgress::s_StarsReceived()->at(19), T);
    EXPECT_EQ(GameProgress::s_StarsReceived()->at(20), L);

    restart(15); // an older build reading a newer one's file
    // The longer of file and build decides the length, here 20 against 15. Level 19 lies past this
    // build's end, so it shows as locked although it was won.
    ASSERT_EQ(GameProgress::s_StarsReceived()->size(), 20u);
    EXPECT_EQ(GameProgress::s_StarsReceived()->at(14), T);
    EXPECT_EQ(GameProgress::s_StarsReceived()->at(19), L);
    GameProgress::IncrementCoins(1);
    restart(15);
    EXPECT_EQ(GameProgress::s_StarsReceived()->size(), 20u) << "and writes it back whole";
}

TEST_F(GameProgressTest, LoadingAgainKeepsTheBetterLevelsInMemoryAndUnitesCarsAndKeys) {
    GameProgress::Load(4, false);
    GameProgress::SetCarAvailable(2);
    GameProgress::IncrementKeysEarned(1, 1);
    GameProgress::IncrementCoins(9);
    const std::string saved = bytesOf("3dVerkado.ank");
    GameProgress::SetStar(0, 3, false);
    GameProgress::SetCarAvailable(5);
    GameProgress::IncrementKeysEarned(1, 3);
    // The changes above were written as well, so the older bytes have to be put back for memory to
    // be ahead of the file.
    store("3dVerkado.ank", saved); // the file now holds less than memory

    GameProgress::Load(4, false);
    // No unload came before this load, so a level takes the better of memory and file, and the
    // lists are merged without repeats. The key count is not merged: memory had 2, and the file's
    // 1 replaces it.
    EXPECT_EQ(GameProgress::s_StarsReceived(), (std::vector<LevelState>{T, Z, L, L}));
    EXPECT_EQ(GameProgress::s_availableCars, (std::vector<std::int32_t>{0, 2, 5}));
    EXPECT_EQ(GameProgress::s_keysInLevels, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(GameProgress::s_keysEarned, 1) << "counts come from the file as they are";
    EXPECT_EQ(GameProgress::s_coinsEarned, 9);
}

TEST_F(GameProgressTest, KeysAreCappedAtThreeAndEveryLevelKeyIsNoted) {
    GameProgress::Load(10, false);
    GameProgress::IncrementKeysEarned(3, -1);
    // The count is already 3 and stays there, but level 7 is still noted. Passing -1 as the level
    // leaves the list alone.
    GameProgress::IncrementKeysEarned(1, 7);
    EXPECT_EQ(GameProgress::s_keysEarned, 3);
    GameProgress::IncrementKeysEarned(-1, -1);
    GameProgress::IncrementKeysEarned(1, 7);
    EXPECT_EQ(GameProgress::s_keysEarned, 3);
    EXPECT_EQ(GameProgress::s_keysInLevels, (std::vector<std::int32_t>{7, 7}));
}

TEST_F(GameProgressTest, ABuildWithoutLevelsStillHasItsFirstLevel) {
    GameProgress::Load(0, false);
    ASSERT_TRUE(GameProgress::s_StarsReceived().has_value());
    EXPECT_EQ(GameProgress::s_StarsReceived()->size(), 1u);
    EXPECT_TRUE(GameProgress::LevelUnlocked(0));
    // Indices outside the list, above or below it, count as locked.
    EXPECT_FALSE(GameProgress::LevelUnlocked(1));
    EXPECT_FALSE(GameProgress::LevelUnlocked(-1));
}

TEST_F(GameProgressTest, NothingIsWrittenBeforeAnythingIsLoaded) {
    // No Load has run, so these changes must not create a file: it would hold values that were not
    // built on the stored progress.
    GameProgress::IncrementCoins(5);
    GameProgress::SetStar(0, 3, false);
    EXPECT_FALSE(stored("3dVerkado.ank"));
}

TEST(GameProgressStarsTest, StarsAndStatesDifferByOne) {
    using Verkado::SavedData::GameProgress;
    EXPECT_EQ(GameProgress::ToStarCount(LevelState::Locked), -1);
    EXPECT_EQ(GameProgress::ToStarCount(LevelState::ThreeStar), 3);
    EXPECT_EQ(GameProgress::ToLevelState(3), LevelState::ThreeStar);
}

} // namespace
