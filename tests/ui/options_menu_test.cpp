/*
 * Checks that the options window, the sound registry and the stored preferences agree after each
 * flip of a switch. A click on a toggle goes through the window to the registry, and the tests
 * then read the registry, the toggle and the data folder separately. They take the starting values
 * from the registry and do not assume defaults.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "sound/sound_registry.h"
#include "ui/options_menu.h"
#include "ui/toggle_button.h"
#include "ui/window_factory.h"
#include "ui/window_manager.h"
#include "ui_fixture.h"

namespace {

using Registry = GameHelper::Sound::SoundManager;

class OptionsMenuTest : public UiTesting::UiFixture {
protected:
    OptionsMenuTest() {
        instantiate("templates/ui/WindowLayer.json");
        step();
    }
    // The value under key as the next start of the game reads it from the data folder.
    int storedAfterRestart(const char* key) {
        Platform::Preferences& preferences = t.engine().preferences();
        // Reloading drops the values in memory, so a flip that was not written out would be
        // noticed. The -1 marks a missing key, as stored switches are 0 or 1.
        preferences.reload();
        return preferences.getInt(key, -1);
    }
};

TEST_F(OptionsMenuTest, EachFlipInvertsItsSwitchStoresItAtOnceAndShowsIt) {
    struct Case {
        const char* key;
        Platform::Ref<ToggleButton> OptionsMenu::*toggle;
        bool (Registry::*on)() const;
    };
    // Pointers to members let one loop test the three switches, each with its key, its toggle and
    // its getter.
    const Case cases[] = {{"music", &OptionsMenu::m_musicButton, &Registry::MusicOn},
                          {"sound", &OptionsMenu::m_soundButton, &Registry::SoundOn},
                          {"vibrate", &OptionsMenu::m_hapticButton, &Registry::Vibrate}};
    Registry& sounds = *Registry::Instance();
    sounds.SetSoundOn(false); // the window shows what the registry holds, whatever it is
    OptionsMenu* window = WindowFactory::CreateAndShowOptionMenu();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_title->text, "Options");
    EXPECT_EQ(window->m_haptic->text, "Vibration");
    for (const Case& c : cases) {
        ToggleButton& toggle = *(window->*c.toggle).get();
        const bool before = (sounds.*c.on)();
        EXPECT_EQ(toggle.GetState(), before) << c.key;
        toggle.m_button->click();
        EXPECT_EQ((sounds.*c.on)(), !before) << c.key;
        EXPECT_EQ(toggle.GetState(), !before) << c.key;
        // A switch that was on must now be stored as 0, and one that was off as 1.
        EXPECT_EQ(storedAfterRestart(c.key), before ? 0 : 1) << c.key;
        // The second flip checks the other direction and restores the switch.
        toggle.m_button->click();
        EXPECT_EQ((sounds.*c.on)(), before) << c.key;
        EXPECT_EQ(storedAfterRestart(c.key), before ? 1 : 0) << c.key;
    }
    EXPECT_EQ(log.count(Platform::LogLevel::Error), 0);
}

TEST_F(OptionsMenuTest, TheBackButtonClosesTheWindowAndTheSwitchesStayAsFlipped) {
    OptionsMenu* window = WindowFactory::CreateAndShowOptionMenu();
    ASSERT_NE(window, nullptr);
    step();
    const bool vibrate = Registry::Instance()->Vibrate();
    window->m_hapticButton->m_button->click();
    window->m_backButton->m_button->click();
    run(1.0);
    EXPECT_EQ(WindowManager::GetTopWindow(), nullptr);
    EXPECT_EQ(Registry::Instance()->Vibrate(), !vibrate);
    // Closing the window must not write the old value back.
    EXPECT_EQ(storedAfterRestart("vibrate"), vibrate ? 0 : 1);
}

} // namespace
