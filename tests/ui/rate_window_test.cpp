/*
 * Drives the rating window through its stars, the rate button and the refusal, and watches three
 * results: the store addresses opened, the calls of the end callback and the stored "rated"
 * preference. The fixture replaces the URL opener with one that records, so no store opens. The
 * callback runs once for a window that closes and once for a call that yields no window. A stored
 * rating makes later open calls return null.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/sdk/outside_services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "ui/rate_star.h"
#include "ui/rate_window.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"
#include "ui_fixture.h"

namespace {

class RateWindowTest : public UiTesting::UiFixture {
protected:
    RateWindowTest() {
        instantiate("templates/ui/WindowLayer.json");
        step();
        Platform::OutsideServices::current().setUrlOpener(
            [this](const std::string& url) { opened.push_back(url); });
    }
    // The recorder captures this fixture, so it is removed before the fixture's members are
    // destroyed.
    ~RateWindowTest() override { Platform::OutsideServices::current().setUrlOpener(nullptr); }

    RateWindow* open() {
        return WindowFactory::CreateAndShowRateMenu([this] { ++ends; });
    }
    int rated() {
        Platform::Preferences& preferences = t.engine().preferences();
        preferences.reload(); // as the next start reads it
        // -1 means that no value was stored, which keeps declining apart from a stored 0 or 1.
        return preferences.getInt("rated", -1);
    }
    std::string sprite(RateWindow& window, std::size_t star) {
        return window.m_stars[star]->getComponent<Platform::UiImage>()->sprite;
    }

    std::vector<std::string> opened;
    int ends = 0;
};

TEST_F(RateWindowTest, AStarFillsTheRowUpToItAndOpensTheStoreOnceAfterAPause) {
    RateWindow* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->m_stars.size(), 5u);
    EXPECT_EQ(window->m_title->text, "Enjoying the game?");
    EXPECT_EQ(window->m_rateButText->text, "Rate us");
    step();
    window->m_stars[2]->m_button->click();
    EXPECT_EQ(sprite(*window, 2), "icon_star");
    EXPECT_EQ(sprite(*window, 0), "icon_star");
    EXPECT_NE(sprite(*window, 3), "icon_star");
    // Presses while the row shows the choice count for nothing.
    window->m_stars[4]->m_button->click();
    window->m_rate->m_button->click();
    window->m_noThanks->m_button->click();
    EXPECT_NE(sprite(*window, 4), "icon_star");
    // At 0.65 s after the press nothing has happened yet; at 0.75 s the store, the callback and
    // the stored value have all come, so the pause ends between the two.
    run(0.65);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(ends, 0);
    run(0.1);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.brindlecove.verkado3d"});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rated(), 1);
    run(1.0);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RateWindowTest, APlayerWhoRatedSeesNothingAndTheCallbackStillRunsOnce) {
    t.engine().preferences().setInt("rated", 1);
    EXPECT_EQ(open(), nullptr);
    step();
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateWindowTest, DecliningStoresNothingSoThePromptComesAgain) {
    RateWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_noThanks->object().getComponentInChildren<Platform::Text>()->text, "No, thanks");
    step();
    // No frame passes between the two clicks, so the window is still there to get the second one,
    // and the callback count must stay at 1.
    window->m_noThanks->m_button->click();
    window->m_noThanks->m_button->click(); // a second tap while it closes
    EXPECT_EQ(ends, 1);
    run(1.0);
    EXPECT_EQ(rated(), -1);
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(open(), nullptr);
}

TEST_F(RateWindowTest, TheRateButtonOpensTheStoreAndRemembersForGood) {
    RateWindow* window = open();
    ASSERT_NE(window, nullptr);
    step();
    // Unlike a star, this button acts within the click: the checks follow without a frame in
    // between.
    window->m_rate->m_button->click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rated(), 1);
    run(1.0);
    EXPECT_EQ(open(), nullptr);
    // One call came from the click and the second from the refused open above.
    EXPECT_EQ(ends, 2);
}

} // namespace
