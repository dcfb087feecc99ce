/*
 * Plays through the windows that end a level: completed, failed and revive. Each test opens a
 * window through WindowFactory with callbacks that only count, then clicks buttons and runs frames
 * to see what was paid and which callback ran. Where a video is involved, hub() starts the
 * services first and videoEnds() queues the outcome before the click that plays it. The result
 * arrives some frames later, and the tests use that gap to check declines, double clicks and
 * paused countdowns.
 */
#include <nlohmann/json.hpp>

#include "localization/localization_manager.h"
#include "platform/sdk/outside_services.h"
#include "platform/sdk/services_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "progress/game_progress.h"
#include "services/game_controller.h"
#include "ui/button_base.h"
#include "ui/level_completed.h"
#include "ui/level_failed.h"
#include "ui/pop_up_message.h"
#include "ui/revive_window.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"
#include "ui_fixture.h"

namespace {

using Verkado::SavedData::GameProgress;

// The game's result windows from their templates, over the game's window layer, with the service hub
// and its stand-in rewarded video. Frames are 0.01 s.
class ResultWindowTest : public UiTesting::UiFixture {
protected:
    static constexpr std::int64_t coins = 25;

    ResultWindowTest() {
        GameProgress::Unload();
        GameProgress::Load(4, false);
        instantiate("templates/ui/WindowLayer.json");
        step();
    }
    ~ResultWindowTest() override { GameProgress::Unload(); }

    // Writes the fill rate to the settings file before asking for the hub, so that the services
    // start with it. A rate of 0 means no video can be offered. The frames that follow let the hub
    // finish starting.
    Backend::GameController* hub(double fillRate = 1.0) {
        const nlohmann::json settings = {{"ad_fill_rate", fillRate}};
        EXPECT_TRUE(
            t.engine().dataFolder().writeAtomic(Platform::ServicesSettings::fileName, settings.dump()).ok());
        Backend::GameController* started = Backend::GameController::GetInstance();
        step(3);
        return started;
    }
    void videoEnds(Platform::VideoOutcome outcome) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Platform::OutsideServices::current().queueVideoOutcome(outcome));
    }
    LevelCompleted* completed(bool bClaim3) {
        LevelCompleted* window = WindowFactory::CreateAndShowLevelCompletedMenu(
            false, bClaim3, false, false, 7, coins, [this] { ++nexts; });
        // EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(window, nullptr);
        run(1.6); // the intro
        return window;
    }
    static void click(const Platform::Ref<ButtonBase>& button) { button->m_button->click(); }
    static bool shown(const Platform::Ref<ButtonBase>& button) {
        return button->object().activeInHierarchy();
    }
    static bool interactable(const Platform::Ref<ButtonBase>& button) {
        return button->m_button->interactable;
    }
    static std::int64_t coinsHeld() { return GameProgress::GetCoinsAvailable(); }
    bool popUpShown() const { return dynamic_cast<PopUpMessage*>(WindowManager::GetTopWindow()) != nullptr; }

    int nexts = 0;
    int continues = 0;
    int playAgains = 0;
};

TEST_F(ResultWindowTest, APlainClaimShowsTheRewardAndKeysAndPaysOnceBeforeOnNextRunsOnce) {
    hub();
    GameProgress::s_keysEarned = 5;
    LevelCompleted* window = WindowFactory::CreateAndShowLevelCompletedMenu(false, false, false, false, 7,
                                                                            coins, [this] { ++nexts; });
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->m_main->activeSelf()); // the tick first
    run(1.6);
    EXPECT_TRUE(window->m_main->activeSelf());
    EXPECT_EQ(window->m_levelNo->text, LocalizationManager::GetMessage("LEVEL") + " 7");
    EXPECT_EQ(window->m_coinsReceived->text, "+25");
    for (const auto& key : window->m_keys) {
        EXPECT_FLOAT_EQ(key->color.w, 1.0f); // more than three keys: three bright slots
    }
    EXPECT_TRUE(shown(window->m_claimButton));
    EXPECT_FALSE(shown(window->m_claim3Button));
    EXPECT_FALSE(shown(window->m_noThanksButton));

    // Payments are compared with this balance, so the tests do not depend on what the loaded
    // progress holds.
    const std::int64_t before = coinsHeld();
    click(window->m_claimButton);
    click(window->m_claimButton);
    // Two clicks, one payment: 25 coins more, not 50.
    EXPECT_EQ(coinsHeld(), before + coins);
    EXPECT_FALSE(interactable(window->m_claimButton));
    EXPECT_EQ(nexts, 0); // the coins fly first
    run(1.6);
    EXPECT_EQ(nexts, 1);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(ResultWindowTest, TheTripleClaimPaysThreeTimesWhenWatchedAndLetsTheSkippedTryAgain) {
    hub();
    LevelCompleted* window = completed(true);
    EXPECT_FALSE(shown(window->m_claimButton));
    EXPECT_TRUE(shown(window->m_claim3Button));
    EXPECT_TRUE(shown(window->m_noThanksButton));
    const std::int64_t before = coinsHeld();

    videoEnds(Platform::VideoOutcome::Skipped);
    click(window->m_claim3Button);
    EXPECT_FALSE(interactable(window->m_claim3Button)); // while the video plays
    // Enough frames for the video's result to arrive.
    step(5);
    EXPECT_TRUE(interactable(window->m_claim3Button));
    EXPECT_EQ(coinsHeld(), before);

    videoEnds(Platform::VideoOutcome::Finished);
    click(window->m_claim3Button);
    step(5);
    // 3 * 25 = 75 coins for the watched video.
    EXPECT_EQ(coinsHeld(), before + 3 * coins); // instead of the single reward
    EXPECT_FALSE(shown(window->m_noThanksButton));
    run(1.6);
    EXPECT_EQ(nexts, 1);
    // Checked again once the window has closed: a single reward added on top would make it 100.
    EXPECT_EQ(coinsHeld(), before + 3 * coins);
}

TEST_F(ResultWindowTest, ADeclineWhileTheTripleVideoPlaysWinsOverItsLateEnd) {
    hub();
    LevelCompleted* window = completed(true);
    const std::int64_t before = coinsHeld();
    videoEnds(Platform::VideoOutcome::Finished);
    click(window->m_claim3Button);
    // No frame runs between the two clicks, so the decline comes first and pays 25. The finished
    // video must then neither pay 75 nor run the callback again.
    click(window->m_noThanksButton); // before the video's result arrives
    run(1.6);
    EXPECT_EQ(coinsHeld(), before + coins);
    EXPECT_EQ(nexts, 1);
    run(1.0);
    EXPECT_EQ(nexts, 1);
}

TEST_F(ResultWindowTest, WithoutAVideoTheOffersSayAdsUnavailableAndStayOpen) {
    hub(0.0);
    LevelCompleted* window = completed(true);
    click(window->m_claim3Button);
    EXPECT_TRUE(popUpShown());
    EXPECT_TRUE(interactable(window->m_claim3Button));
    // The failed offer must not use up the claim, or the player could no longer collect the
    // reward.
    EXPECT_FALSE(window->Claimed());

    ReviveWindow* revive = WindowFactory::CreateAndShowReviveWindowdMenu(
        3, 5.0f, [this] { ++continues; }, [this] { ++playAgains; });
    ASSERT_NE(revive, nullptr);
    run(1.0);
    click(revive->m_continueButton);
    run(1.0);
    // Two of the five seconds have passed, one on each side of the click, so a click that finds no
    // video does not pause the countdown.
    EXPECT_NEAR(revive->TimeLeft(), 3.0f, 0.05f); // the countdown went on
    EXPECT_EQ(continues + playAgains, 0);
}

TEST_F(ResultWindowTest, TheReviveCountdownEmptiesTheCircleAndGivesUpOnceAtZero) {
    hub();
    ReviveWindow* revive = WindowFactory::CreateAndShowReviveWindowdMenu(
        3, 5.0f, [this] { ++continues; }, [this] { ++playAgains; });
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->m_failedText->text, LocalizationManager::GetMessage("FAILED"));
    run(2.5);
    // Half of the five seconds is gone, so half of the circle is left.
    EXPECT_NEAR(revive->m_circle->fillAmount, 0.5f, 0.01f);
    // Brings the total to 5.1 s, just past zero.
    run(2.6);
    EXPECT_EQ(playAgains, 1);
    EXPECT_EQ(continues, 0);
    // A further second shows that the countdown does not give up again.
    run(1.0);
    EXPECT_EQ(playAgains, 1);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
}

TEST_F(ResultWindowTest, ASkippedReviveVideoResumesTheCountdownAndAWatchedOneContinues) {
    hub();
    ReviveWindow* revive = WindowFactory::CreateAndShowReviveWindowdMenu(
        3, 5.0f, [this] { ++continues; }, [this] { ++playAgains; });
    ASSERT_NE(revive, nullptr);
    run(2.0);
    videoEnds(Platform::VideoOutcome::Skipped);
    click(revive->m_continueButton);
    // Read after the click, when the countdown has stopped, as the starting point for the check
    // after the skip.
    const float left = revive->TimeLeft();
    EXPECT_FALSE(revive->enabled()); // paused while the video plays
    step(5);                         // the skip arrives within these frames
    EXPECT_TRUE(revive->enabled());
    run(1.0);
    // The tolerance of 0.06 leaves room for the five frames above, 0.05 s in all, some of which
    // may have counted after the skip.
    EXPECT_NEAR(revive->TimeLeft(), left - 1.0f, 0.06f);

    videoEnds(Platform::VideoOutcome::Finished);
    click(revive->m_continueButton);
    step(5);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(playAgains, 0);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
}

TEST_F(ResultWindowTest, ADeclinedReviveIsNotContinuedByTheVideosLateEnd) {
    hub();
    ReviveWindow* revive = WindowFactory::CreateAndShowReviveWindowdMenu(
        3, 5.0f, [this] { ++continues; }, [this] { ++playAgains; });
    ASSERT_NE(revive, nullptr);
    run(3.5); // the decline is revealed
    videoEnds(Platform::VideoOutcome::Finished);
    // About 1.5 s are left here, and both clicks fall in the same frame. The long run that follows
    // outlasts both the video and the countdown, so a late continue or a second giving up would be
    // seen.
    click(revive->m_continueButton);
    click(revive->m_noThanksButton);
    run(6.0);
    EXPECT_EQ(playAgains, 1);
    EXPECT_EQ(continues, 0);
}

TEST_F(ResultWindowTest, TheFailedWindowShowsItsPanelAfterTheTickAndRestartsOnce) {
    LevelFailed* failed = WindowFactory::CreateAndShowLevelFailedMenu(4, [this] { ++playAgains; });
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->m_main->activeSelf());
    // Half opacity marks an empty slot; a filled one has an opacity of 1, as in the completed
    // window.
    EXPECT_FLOAT_EQ(failed->m_keys[0]->color.w, 0.5f); // no key held
    run(1.6);
    EXPECT_TRUE(failed->m_main->activeSelf());
    EXPECT_EQ(failed->m_restartButText->text, LocalizationManager::GetMessage("RESTART"));
    click(failed->m_restartButton);
    click(failed->m_restartButton);
    EXPECT_EQ(playAgains, 1);
    step();
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
}

} // namespace
