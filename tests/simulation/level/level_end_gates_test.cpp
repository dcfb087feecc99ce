#include <gtest/gtest.h>

#include "services/game_parameters.h"
#include "simulation/level_end_gates.h"

namespace {

using Verkado::LevelEndGates;

// The tunables are a data asset, which is never copied: the test fills one in place.
void Tune(Backend::GameParameters& parameters, int rateStarts, int firstRate, int secondRate, int claim3,
          int firstReward, int rewardInterval) {
    parameters.m_nRateStartsAtLevel = rateStarts;
    parameters.m_firstRateInterval = firstRate;
    parameters.m_secondRateInterval = secondRate;
    parameters.m_claim3Interval = claim3;
    parameters.m_nFirstReward = firstReward;
    parameters.m_nRewardInterval = rewardInterval;
}

TEST(LevelEndGatesTest, TheRatingTripleClaimAndRewardFollowTheLevelNumber) {
    Backend::GameParameters tuned;
    Tune(tuned, 1, 5, 3, 4, 3, 5);
    const struct {
        int n;
        bool rate, claim3, reward;
    } cases[] = {
        {1, true, false, false},                            // the first prompt
        {2, false, false, false}, {3, false, false, true},  // the first reward
        {4, false, true, false},  {5, false, false, false}, // the first interval itself never rates
        {6, true, false, false},  {8, false, true, true},   {9, true, false, false},
        {-2, false, false, true}, // the remainder truncates: a number below the first reward can match
    };
    for (const auto& c : cases) {
        const LevelEndGates gates = LevelEndGates::For(c.n, tuned);
        EXPECT_EQ(gates.shouldRate, c.rate) << c.n;
        EXPECT_EQ(gates.claim3, c.claim3) << c.n;
        EXPECT_EQ(gates.rewardLevel, c.reward) << c.n;
    }
}

TEST(LevelEndGatesTest, ADivisorOfZeroNeverMatchesInsteadOfDividingByZero) {
    Backend::GameParameters zero;
    Tune(zero, 1, 5, 0, 0, 3, 0);
    for (int n : {0, 3, 6, 10, 20}) {
        const LevelEndGates gates = LevelEndGates::For(n, zero);
        EXPECT_FALSE(gates.shouldRate) << n;
        EXPECT_FALSE(gates.claim3) << n;
        EXPECT_EQ(gates.rewardLevel, n == 3) << n; // only the first reward remains
    }
}

} // namespace
