/*
 * Plays a level to its end and checks what follows: stars, coins, windows, revive, restart and
 * garages. The tests report finished or hit cars straight to the level controller, then click the
 * window on top and step frames until its animation or scene change is done. Each starts through
 * the boot scene, so the services run before the level loads. The score carries across a revive
 * but not across a restart.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "platform/sdk/outside_services.h"
#include "platform/sdk/services_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "progress/game_progress.h"
#include "services/game_controller.h"
#include "simulation/cars/cars.h"
#include "simulation/level/level_fixture.h"
#include "ui/button_base.h"
#include "ui/level_completed.h"
#include "ui/level_failed.h"
#include "ui/revive_window.h"
#include "ui/window_manager.h"

namespace {

using Verkado::SavedData::GameProgress;
using Result = Verkado::GameManager::LevelResult;

// The fixture level needs 3 cars; its parameters keep the defaults: a revive is offered from half the
// cars home on, for 5 s.
class LevelEndTest : public LevelTesting::LevelFixture {
protected:
    // The level as the game reaches it: the boot scene's hub has started its services.
    void loadLevelWithHub() {
        load("Boot");
        t.world().createObject("Hub").addComponent<Backend::GameController>();
        step(3);
        load("Level");
    }
    void score(int cars) {
        // One car reported several times is enough, since each report adds to the score. Every
        // call also puts one more car on the lane.
        Verkado::Cars& white = createCar("WhiteLane");
        for (int i = 0; i < cars; ++i) {
            manager().OnCarFinish(white);
        }
    }
    // Null when no window is open and also when the top one is of another type, so a non-null
    // result proves that W is on top.
    template <class W> W* top() { return dynamic_cast<W*>(WindowManager::GetTopWindow()); }
    static void click(const Platform::Ref<ButtonBase>& button) { button->m_button->click(); }
    bool hudShown() { return component<Platform::Canvas>("HUD").enabled(); }
    std::string sceneName() { return t.world().activeScene()->name(); }
};

TEST_F(LevelEndTest, AWinStoresThreeStarsPaysTheClaimAndLoadsTheNextLevel) {
    loadLevelWithHub();
    // The payout is measured against this balance, so the test does not depend on the starting
    // coins.
    const std::int64_t coinsBefore = GameProgress::GetCoinsAvailable();
    score(3);
    EXPECT_EQ(manager().Result(), Result::Won);
    EXPECT_FALSE(hudShown());
    EXPECT_EQ(manager().GetStarForCurrentLevel(), 3);
    EXPECT_TRUE(manager().IsNextLevelUnlocked());
    LevelCompleted* window = top<LevelCompleted>();
    ASSERT_NE(window, nullptr);

    // 80 frames of 0.02 s are 1.6 s.
    step(80); // the intro
    click(window->m_claimButton);
    click(window->m_claimButton); // a second tap pays nothing
    EXPECT_EQ(GameProgress::GetCoinsAvailable(), coinsBefore + 25);
    step(80); // the coins fly, then the next scene loads
    EXPECT_EQ(sceneName(), "NoLevelData");
    // Checked again after the flight: the coins were paid at the click, and neither the animation
    // nor the scene change pays them twice.
    EXPECT_EQ(GameProgress::GetCoinsAvailable(), coinsBefore + 25);
}

TEST_F(LevelEndTest, ACrashOffersTheReviveOnlyWithAVideoReadyAndHalfTheCarsHome) {
    // Half of the 3 cars needed is 1.5, so 1 car home is too few and 2 are enough; the last case
    // has enough cars but no video.
    const struct {
        int carsHome;
        bool videoReady;
        bool revive;
    } cases[] = {{1, true, false}, {2, true, true}, {2, false, false}};
    for (const auto& c : cases) {
        // All cases share one fixture, so each gets a restarted engine, and its settings are
        // written before the hub starts the services.
        t.restart();
        const nlohmann::json settings = {{"ad_fill_rate", c.videoReady ? 1.0 : 0.0}};
        ASSERT_TRUE(
            t.engine().dataFolder().writeAtomic(Platform::ServicesSettings::fileName, settings.dump()).ok());
        loadLevelWithHub();
        score(c.carsHome);
        manager().OnCarHit();
        EXPECT_EQ(manager().Result(), Result::Lost);
        // Exactly one of the two windows must be on top in each case.
        EXPECT_EQ(top<ReviveWindow>() != nullptr, c.revive)
            << c.carsHome << " cars home, video " << c.videoReady;
        EXPECT_EQ(top<LevelFailed>() != nullptr, !c.revive)
            << c.carsHome << " cars home, video " << c.videoReady;
        // A lost level stores nothing.
        EXPECT_EQ(manager().GetStarForCurrentLevel(), 0);
    }
}

TEST_F(LevelEndTest, ADeclinedOrExpiredReviveOpensTheFailedWindowWhoseRestartReloadsTheLevel) {
    loadLevelWithHub();
    score(2);
    manager().OnCarHit();
    ASSERT_NE(top<ReviveWindow>(), nullptr);
    // A reference that reads null once the object is gone; a plain pointer to the window would
    // dangle after the offer closes.
    const Platform::ObjectRef revive(&top<ReviveWindow>()->object());
    step(300);                        // 5 s of 0.02 s frames and more: the offer runs out
    EXPECT_EQ(revive.get(), nullptr); // closed and gone
    LevelFailed* failed = top<LevelFailed>();
    ASSERT_NE(failed, nullptr);
    click(failed->m_restartButton);
    step(2);
    EXPECT_EQ(sceneName(), "Level");
    EXPECT_EQ(manager().Result(), Result::Running); // a new controller
    EXPECT_EQ(manager().CurrentScore(), 0);
}

TEST_F(LevelEndTest, AWatchedReviveClearsTheWrecksAndTheLevelGoesOnToBeWon) {
    loadLevelWithHub();
    // Both cars start 0.1 along lanes that cross, so they drive into each other without the test
    // reporting a hit.
    Verkado::Cars& white = createCar("WhiteLane", 0.1f);
    Verkado::Cars& crossing = createCar("CrossLane", 0.1f);
    // Two finishes are counted while the car is still driving, which puts the score past half
    // before the crash so that the revive is offered.
    manager().OnCarFinish(white);
    manager().OnCarFinish(white);
    // Stops at the frame in which the crash ends the level, or after 2 s; the checks below then
    // fail if no crash came.
    for (int i = 0; i < 100 && manager().LevelActive(); ++i) {
        step();
    }
    ASSERT_EQ(crossing.CurrentCarStatus(), Verkado::CarStatus::Damaged);
    ReviveWindow* revive = top<ReviveWindow>();
    ASSERT_NE(revive, nullptr);
    // The outcome has to be queued before the click, because the click is what starts the video.
    ASSERT_TRUE(Platform::OutsideServices::current().queueVideoOutcome(Platform::VideoOutcome::Finished));
    click(revive->m_continueButton);
    step(40);
    EXPECT_TRUE(manager().LevelActive());
    EXPECT_EQ(manager().Result(), Result::Running);
    EXPECT_EQ(manager().GetAccidentCount(), 0);
    EXPECT_EQ(manager().CurrentScore(), 2);
    EXPECT_EQ(manager().Revives(), 1);
    EXPECT_TRUE(hudShown());
    // The wrecks are switched off rather than destroyed, so both references can still be read
    // here.
    EXPECT_FALSE(white.object().activeInHierarchy());
    EXPECT_FALSE(crossing.object().activeInHierarchy());
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);

    // The 2 cars from before the crash still count, so one more reaches the 3 needed. The revive
    // costs no star.
    score(1);
    EXPECT_EQ(manager().Result(), Result::Won);
    EXPECT_EQ(manager().GetStarForCurrentLevel(), 3);
    ASSERT_NE(top<LevelCompleted>(), nullptr);
}

TEST_F(LevelEndTest, ReachingTheKeysNeededBuildsTheGaragesWithOnePrize) {
    loadLevelWithHub();
    GameProgress::s_keysEarned = 3;
    score(3);
    step(80); // the intro ends with the garages
    int prizes = 0;
    int others = 0;
    // The garages are counted by how their log lines begin: one prize and eight others make the
    // nine named in the last check.
    for (const Platform::LogLine& line : log.lines()) {
        prizes += line.text.rfind("GarageCar: ", 0) == 0 ? 1 : 0;
        others += line.text.rfind("GarageOP: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(prizes, 1);
    EXPECT_EQ(others, 8);
    EXPECT_TRUE(log.contains("the choose-garage window is due with 9 garages"));
}

} // namespace
