/*
 * Checks that Random repeats itself for a seed and keeps to its ranges, whose top is left out for
 * integers but allowed for floats.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"

using Platform::Random;

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.range(0.0f, 1.0f);
        EXPECT_EQ(x, b.range(0.0f, 1.0f));
        differs |= x != c.range(0.0f, 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangesExcludeTheTopAndCoverTheRest) {
    Random random(7);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        const int v = random.range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ++seen[v - 2];
    }
    for (int count : seen) {
        // Even draws would give 1000 each of 2, 3 and 4; 800 leaves room for chance.
        EXPECT_GT(count, 800);
    }
    // An empty range gives its lower end back.
    EXPECT_EQ(random.range(4, 4), 4);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    Random random(9);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
    }
    EXPECT_EQ(random.range(3.0f, 3.0f), 3.0f);
}
