/*
 * Checks small calculations against tables of inputs and expected results: wrapping and clamping
 * numbers, comparing and altering colours, scaling values and searching lists. Only the random
 * pick is given a test engine, since it draws from that engine's generator, which the test seeds
 * to make picks repeatable.
 */
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/helper.h"
#include "foundation/helper_range.h"
#include "foundation/utility_methods.h"
#include "platform/core/log.h"
#include "support/test_engine.h"

using GameHelper::Helper;
using Platform::Color;

namespace {

TEST(SmallMathsTest, CycleNumberWrapsPastEitherEnd) {
    struct Case {
        int value, min, max, expected;
    };
    // Both ends belong to the range, so 5 in 0..4 becomes 0 and -1 becomes 4. Overshoot is not
    // carried over: 9 in 2..6 gives 2, where a modulo over the five values would give 4.
    for (const Case c : {Case{5, 0, 4, 0}, Case{-1, 0, 4, 4}, Case{3, 0, 4, 3}, Case{0, 0, 4, 0},
                         Case{4, 0, 4, 4}, Case{9, 2, 6, 2}}) {
        EXPECT_EQ(Helper::CycleNumber(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(SmallMathsTest, RangeClampsToItsEndsAndWritesItselfOut) {
    const Helper::Range range{2.0f, 5.0f};
    struct Case {
        float value, expected;
    };
    for (const Case c :
         {Case{1.0f, 2.0f}, Case{7.0f, 5.0f}, Case{3.0f, 3.0f}, Case{2.0f, 2.0f}, Case{5.0f, 5.0f}}) {
        EXPECT_EQ(range.Clamp(c.value), c.expected) << c.value;
    }
    // Numbers are written without trailing zeros, 2 and not 2.000000.
    EXPECT_EQ(range.ToString(), "[Range 2 To 5]");
    EXPECT_EQ((Helper::Range{0.1f, 2.5f}).ToString(), "[Range 0.1 To 2.5]");
}

TEST(SmallMathsTest, ColoursAreAlmostEqualWithinFiveHundredthsInEveryChannel) {
    const Color base{0.5f, 0.5f, 0.5f, 0.5f};
    struct Case {
        Color other;
        bool expected;
    };
    // Color(0.04f) fills all four channels, so 0.04 in each still passes, while 0.06 in a single
    // channel fails. The negative blue case shows that the size of the difference counts, not its
    // sign.
    for (const Case c :
         {Case{base, true}, Case{base + Color(0.04f), true}, Case{base - Color(0.04f), true},
          Case{base + Color(0.06f, 0, 0, 0), false}, Case{base + Color(0, 0.06f, 0, 0), false},
          Case{base + Color(0, 0, -0.06f, 0), false}, Case{base + Color(0, 0, 0, 0.06f), false}}) {
        EXPECT_EQ(Helper::ColorAlmostEqual(base, c.other), c.expected)
            << c.other.x << " " << c.other.y << " " << c.other.z << " " << c.other.w;
    }
}

TEST(SmallMathsTest, MapScalesAndAlphaIsReplacedAlone) {
    // The three forms work out as 3 / 4 = 0.75, then 10 * 3 / 4 = 7.5, then 10 * (3 - 2) / (6 - 2)
    // = 2.5, where the value is measured from the lower end 2.
    EXPECT_FLOAT_EQ(Helper::Map(3.0f, 4.0f), 0.75f);
    EXPECT_FLOAT_EQ(Helper::Map(10.0f, 3.0f, 4.0f), 7.5f);
    EXPECT_FLOAT_EQ(Helper::Map(10.0f, 3.0f, 2.0f, 6.0f), 2.5f);
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(GameHelper::UtilityMethods::SetAlpha(c, 0.9f), (Color{0.1f, 0.2f, 0.3f, 0.9f}));
    EXPECT_EQ(Helper::ChangeColorAlpha(c, 0.0f), (Color{0.1f, 0.2f, 0.3f, 0.0f}));
}

TEST(SmallMathsTest, InArrayFindsAnEqualElement) {
    enum class Status { Driving, Waiting, Crashed };
    using GameHelper::UtilityMethods::InArray;
    // A braced list, a vector and a std::array are all accepted, and an empty container gives
    // false.
    EXPECT_TRUE(InArray(Status::Waiting, {Status::Driving, Status::Waiting}));
    EXPECT_FALSE(InArray(Status::Crashed, {Status::Driving, Status::Waiting}));
    EXPECT_FALSE(InArray(Status::Crashed, std::vector<Status>{}));
    EXPECT_TRUE(InArray(3, std::array{1, 2, 3}));
}

TEST(SmallMathsTest, SelectRandomDrawsEveryElementFromTheEngineGenerator) {
    Testing::TestEngine t(nullptr, 7);
    const std::vector<std::string> sounds{"crash_1", "crash_2", "crash_3"};
    std::set<std::string> drawn;
    // With even draws from three elements, the chance that a given one stays out 200 times is
    // (2/3)^200, below 1e-35, so a missing one means that it cannot be drawn.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(Helper::SelectRandom(sounds));
    }
    EXPECT_EQ(drawn.size(), sounds.size());

    t.engine().random().seed(11);
    const std::string first = Helper::SelectRandom(sounds);
    t.engine().random().seed(11);
    EXPECT_EQ(Helper::SelectRandom(sounds), first) << "same seed, same pick";

    Platform::LogCapture log;
    // With nothing to pick from, the call logs and still returns a value instead of throwing.
    EXPECT_EQ(Helper::SelectRandom(std::vector<std::string>{}), "");
    EXPECT_TRUE(log.contains("Helper.SelectRandom: the array is empty"));
}

} // namespace
