/*
 * Checks how CoinsUI turns a change of the coin total into displayed text and an animator trigger.
 * Changes reach it through GameProgress::IncrementCoins, or by a direct call to OnCoinsIncrement
 * with the added amount and the new total. The tests then run frames and compare the text, the
 * sequence of counts shown and the number of times "Received" was entered.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "progress/game_progress.h"
#include "ui/coins_ui.h"
#include "ui_fixture.h"

namespace {

using Verkado::SavedData::GameProgress;

// A coin counter whose animator enters "Received" when the trigger "coins" fires.
class CoinsUITest : public UiTesting::UiFixture {
protected:
    CoinsUITest() {
        // The total is static and outlives the fixture: it is set before the counter exists, so
        // that the counter starts from 500, and the destructor puts it back to 0 for the next
        // test.
        GameProgress::s_coinsEarned = 500;
        Platform::SceneObject& canvas = t.world().createObject("Canvas");
        canvas.addComponent<Platform::Canvas>();
        Platform::SceneObject& counter = rectangle("Coins", &canvas, {300.0f, 100.0f});
        number = counter.addComponent<Platform::Text>();
        animator = counter.addComponent<Platform::Animator>();
        auto controller = std::make_shared<Platform::AnimatorController>();
        controller->states = {{"Idle", 1.0f, true, ""}, {"Received", 0.5f, false, "Idle"}};
        controller->transitions = {{"Idle", "coins", "Received"}};
        animator->setController(Platform::AssetRef<Platform::AnimatorController>(controller, "Coins"));
        animator->stateEntered.subscribe([this](std::int32_t state) {
            // Adds 1 for "Received" and 0 for another state, so the return to "Idle" is not
            // counted.
            received += state == Platform::Animator::stringToHash("Received");
        });
        // Set up as content would be: its fields are filled before it is created.
        counter.setActive(false);
        coins = counter.addComponent<CoinsUI>();
        coins->m_coinsNumber = number;
        coins->m_coinsReceive = animator;
        counter.setActive(true);
        step();
    }
    ~CoinsUITest() override { GameProgress::s_coinsEarned = 0; }

    // The counts shown, each once, over the next frames of 0.01 s.
    std::vector<std::string> countsShown(double seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(seconds * 100.0); ++i) {
            step();
            // Only a change from the last entry is recorded. The first entry is the text after the
            // first frame, which is still the old count if the pause has not ended.
            if (shown.empty() || shown.back() != number->text) {
                shown.push_back(number->text);
            }
        }
        return shown;
    }

    Platform::Text* number = nullptr;
    Platform::Animator* animator = nullptr;
    CoinsUI* coins = nullptr;
    int received = 0;
};

TEST_F(CoinsUITest, ItStartsFromTheSavedCoins) {
    EXPECT_EQ(number->text, "500");
}

TEST_F(CoinsUITest, ItFollowsTheStoreWhileEnabledOnly) {
    GameProgress::IncrementCoins(-520);
    EXPECT_EQ(GameProgress::s_coinsEarned, -20) << "the total has no lower bound";
    run(0.3);
    EXPECT_EQ(number->text, "-20");

    coins->object().setActive(false);
    GameProgress::IncrementCoins(100);
    coins->object().setActive(true);
    // Long enough for a whole count, so a change picked up late would show. The total is now 80
    // while the text stays at -20.
    run(1.5);
    EXPECT_EQ(number->text, "-20") << "a change while hidden is not counted";
}

TEST_F(CoinsUITest, AGainCountsUpInStepsOfAThirtyThirdAfterAPause) {
    coins->OnCoinsIncrement(100, 600);
    run(0.19);
    EXPECT_EQ(number->text, "500");
    EXPECT_EQ(received, 0);

    const std::vector<std::string> shown = countsShown(1.5);
    // 100 / 33 is 3 in whole coins. After 33 steps the count is 500 + 99 = 599, and the 34th would
    // give 602, so it stops at 600.
    ASSERT_EQ(shown.size(), 35u); // the start and 34 steps of 3, the last one clamped
    EXPECT_EQ(shown[1], "503");
    EXPECT_EQ(shown[33], "599");
    EXPECT_EQ(shown[34], "600");
    EXPECT_EQ(received, 1);
}

TEST_F(CoinsUITest, AGainOfNothingStillFiresAndALossJustShowsTheNewTotal) {
    struct Case {
        std::int64_t added;
        int fired;
    };
    for (const Case c : {Case{0, 1}, Case{-50, 0}}) {
        received = 0;
        // Read anew for each case, because the cases build on each other: 500 stays 500, then
        // drops to 450.
        const std::string before = number->text;
        const std::int64_t total = std::stoll(before) + c.added;
        coins->OnCoinsIncrement(c.added, total);
        run(0.19);
        EXPECT_EQ(number->text, before) << c.added;
        const std::vector<std::string> shown = countsShown(0.5);
        EXPECT_EQ(shown.back(), std::to_string(total)) << c.added;
        // At most the old and the new text, so a loss is not counted down through values in
        // between.
        EXPECT_LE(shown.size(), 2u) << c.added;
        EXPECT_EQ(received, c.fired) << c.added;
    }
}

TEST_F(CoinsUITest, TwoGainsCountSideBySideAndTheLaterTargetStays) {
    coins->OnCoinsIncrement(30, 530);
    run(0.1);
    // The second gain comes while the first is still in its pause, so both counts are under way
    // together. If the first had the last word, the text would end at 530.
    coins->OnCoinsIncrement(300, 830);
    run(2.0);
    EXPECT_EQ(number->text, "830");
}

} // namespace
