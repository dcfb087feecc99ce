#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "simulation/template_choice.h"

namespace {

constexpr int draws = 600000;

// How often each slot comes out of `draws` choices from one seeded generator.
std::vector<double> SlotShares(const std::vector<float>& probabilities) {
    Platform::Random random(20240611u);
    std::vector<int> counts(probabilities.size() + 1, 0);
    for (int i = 0; i < draws; ++i) {
        const int slot = Verkado::ChooseSpawnSlot(probabilities, random);
        EXPECT_GE(slot, 0);
        EXPECT_LE(slot, static_cast<int>(probabilities.size()));
        ++counts[static_cast<std::size_t>(slot)];
    }
    std::vector<double> shares;
    for (const int count : counts) {
        shares.push_back(static_cast<double>(count) / draws);
    }
    return shares;
}

struct ChoiceCase {
    const char* name;
    std::vector<float> probabilities;
    std::vector<double> expectedShares; // main car first
};

// Test names carry the case name, not the bytes of the case.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class TemplateChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TemplateChoiceTest, EverySlotIsDrawnEquallyAndKeptByItsProbability) {
    const ChoiceCase& c = GetParam();
    const std::vector<double> shares = SlotShares(c.probabilities);
    ASSERT_EQ(shares.size(), c.expectedShares.size());
    for (std::size_t slot = 0; slot < shares.size(); ++slot) {
        // Five standard deviations of a share of 600 000 draws.
        EXPECT_NEAR(shares[slot], c.expectedShares[slot], 0.0035) << "slot " << slot;
        if (c.expectedShares[slot] == 0.0) {
            EXPECT_EQ(shares[slot], 0.0) << "slot " << slot;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SpawnTables, TemplateChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoOtherCars", {}, {1.0}},
        // a in 101..200 keeps the other car for r in 0.00..0.50: 51 of the 100 values.
        ChoiceCase{"OneHalf", {0.5f}, {149.0 / 200, 51.0 / 200}},
        ChoiceCase{"AtLeastOneAlwaysKeeps", {1.0f, 1.5f}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        ChoiceCase{"NegativeNeverKeeps", {-0.1f}, {1.0, 0.0}},
        // r = 0 (a = 200, 300) keeps even a probability of 0: one value in a hundred.
        ChoiceCase{"ZeroKeepsOnlyTheRoundDraw", {0.0f, 0.0f}, {1.0 - 2.0 / 300, 1.0 / 300, 1.0 / 300}},
        ChoiceCase{"SecondSlotIndependentOfFirst", {0.0f, 0.25f}, {1.0 - 27.0 / 300, 1.0 / 300, 26.0 / 300}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(TemplateChoice, TheSameSeedGivesTheSameSlots) {
    const std::array<float, 2> probabilities{0.3f, 0.8f};
    Platform::Random first(7u);
    Platform::Random second(7u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Verkado::ChooseSpawnSlot(probabilities, first),
                  Verkado::ChooseSpawnSlot(probabilities, second));
    }
}

} // namespace
