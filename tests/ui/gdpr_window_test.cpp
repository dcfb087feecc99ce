/*
 * Follows the privacy question from the service hub to the window, and the answer from there to
 * the saved flags and the rewarded video's consent. The device locale decides whether the hub asks
 * at all. When it does, the hub stays uninitialized until a button is clicked. The last tests open
 * the window directly, without a hub, and check the helper that capitalizes its text.
 */
#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/sdk/fixed_locale.h"
#include "platform/sdk/outside_services.h"
#include "platform/text/text_case.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progress/game_progress.h"
#include "services/game_controller.h"
#include "ui/dynamic_text.h"
#include "ui/gdpr_window.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"
#include "ui_fixture.h"

namespace {

using Verkado::SavedData::GameProgress;

class GDPRWindowTest : public UiTesting::UiFixture {
protected:
    GDPRWindowTest() {
        // Progress is static, so it is unloaded both here and in the destructor to keep one test's
        // answers out of the next.
        GameProgress::Unload();
        instantiate("templates/ui/WindowLayer.json");
        step();
    }
    ~GDPRWindowTest() override { GameProgress::Unload(); }

    // The boot scene's hub, which asks before its services start.
    Backend::GameController* bootHub() {
        Platform::SceneObject& host = t.world().createObject("GameController");
        // Inactive while the component is added, so that m_bAskForPrivacy is set before the hub
        // wakes.
        host.setActive(false);
        Backend::GameController* hub = host.addComponent<Backend::GameController>();
        hub->m_bAskForPrivacy = true;
        host.setActive(true);
        return hub;
    }
    // Null when no window is open and also when the top one is of another type.
    GDPRWindow* shownWindow() const { return dynamic_cast<GDPRWindow*>(WindowManager::GetTopWindow()); }
    bool consentPassed() {
        auto* video = dynamic_cast<Platform::DesktopRewardedVideo*>(
            &Platform::OutsideServices::current().rewardedVideo());
        // False can also mean that the video service is not the desktop one, so only a true answer
        // is conclusive.
        return video != nullptr && video->userConsent();
    }
};

TEST_F(GDPRWindowTest, InARegulatedRegionTheHubWaitsForTheAnswerAndPassesTheConsent) {
    // Set before the hub exists, because the hub reads the region as it starts.
    Platform::ScopedDeviceLocale locale("de_DE.UTF-8");
    Backend::GameController* hub = bootHub();
    step(3);
    GDPRWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(hub->IsInitialized());
    EXPECT_FALSE(window->m_title->text.empty());
    // The message is lowered first and then its first character raised, so "REJECT" would be given
    // as "Reject".
    EXPECT_EQ(window->m_reject->TextContent(),
              GDPRWindow::FirstCharToUpper(Platform::toLower(LocalizationManager::GetMessage("reject"))));
    window->m_acceptBut->click();
    window->m_acceptBut->click(); // a second tap while it closes counts for nothing
    EXPECT_TRUE(GameProgress::s_isGDPRShown);
    EXPECT_TRUE(GameProgress::s_isGDPRAccepted);
    // No frame has run since the click: the answer starts the hub within the call.
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_TRUE(consentPassed());
    // Gives the window time to close.
    run(1.0);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(GDPRWindowTest, OutsideARegulatedRegionNoWindowIsShown) {
    Platform::ScopedDeviceLocale locale("ja_JP.UTF-8");
    Backend::GameController* hub = bootHub();
    step(3);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_FALSE(GameProgress::s_isGDPRShown);
    EXPECT_FALSE(consentPassed());
}

TEST_F(GDPRWindowTest, ARejectionWithdrawsAnEarlierAcceptance) {
    Platform::ScopedDeviceLocale locale("de_DE.UTF-8");
    GameProgress::Load(4, false);
    // Leaves an acceptance in place, so the rejection has to clear the flag and not merely leave
    // it unset.
    GameProgress::SetIsGDPRAccepted(); // accepted once, and asked again
    Backend::GameController* hub = bootHub();
    step(3);
    ASSERT_NE(shownWindow(), nullptr);
    shownWindow()->m_rejectBut->click();
    EXPECT_TRUE(GameProgress::s_isGDPRShown);
    EXPECT_FALSE(GameProgress::s_isGDPRAccepted);
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_FALSE(consentPassed());
}

TEST_F(GDPRWindowTest, ALinkOpensTheBrowserAndLeavesTheQuestionOpen) {
    std::vector<std::string> opened;
    // The opener holds a reference to the local list, so it must not be called after this test
    // returns.
    Platform::OutsideServices::current().setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    int answers = 0;
    GDPRWindow* window = WindowFactory::CreateAndShowGDPR([&] { ++answers; });
    ASSERT_NE(window, nullptr);
    window->m_termsLink->click();
    window->m_privacyLink->click();
    // Comparing whole lists also checks the order and that each link opened once.
    EXPECT_EQ(opened, (std::vector<std::string>{GDPRWindow::TERMS_LINK, GDPRWindow::PRIVACY_LINK}));
    EXPECT_EQ(shownWindow(), window);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(GameProgress::s_isGDPRShown);
}

TEST_F(GDPRWindowTest, TheFirstCharacterIsRaisedWhateverItsLength) {
    EXPECT_EQ(GDPRWindow::FirstCharToUpper(Platform::toLower("REJECT")), "Reject");
    // Both ö and Ö take two bytes in UTF-8, so raising only the first byte would not work.
    EXPECT_EQ(GDPRWindow::FirstCharToUpper("ölçü"), "Ölçü");
    EXPECT_EQ(GDPRWindow::FirstCharToUpper(""), "");
}

} // namespace
