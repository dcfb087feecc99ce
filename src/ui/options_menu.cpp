/*
 * Wires the options window and carries each tap through to the stored preference. Initialize fills
 * the labels, hangs an action on each button and sets the toggles from the state then in force.
 * Taps on music, sound and vibration go through flip, which reads the shared registry, inverts the
 * value, stores it and redraws the toggle. The colour-blind switch goes through ColorBlindLights
 * instead. A failed save is logged, and the toggle is redrawn all the same.
 */
#include "ui/options_menu.h"

#include "foundation/color_blind_lights.h"
#include "localization/localization_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "sound/sound_director.h"
#include "sound/sound_registry.h"
#include "ui/button_base.h"
#include "ui/toggle_button.h"

namespace {

using Registry = GameHelper::Sound::SoundManager;

void setOptionLabel(const Platform::Ref<Platform::Text>& label, const char* key) {
    if (Platform::Text* shown = label.get()) {
        shown->setText(LocalizationManager::GetMessage(key));
    }
}

// The button type is a parameter so that the plain back button and the toggles share one helper.
// An unset button is skipped, and a second call replaces the action instead of adding another.
template <class B> void onOptionClick(const Platform::Ref<B>& button, std::function<void()> action) {
    if (B* clicked = button.get()) {
        clicked->m_onClick = std::move(action);
    }
}

void showSwitch(const Platform::Ref<ToggleButton>& toggle, bool on) {
    if (ToggleButton* shown = toggle.get()) {
        shown->Initialize(on);
    }
}

void warnIfNotStored(const char* key, const Platform::Status& stored) {
    if (!stored.ok()) {
        Platform::Log::warning(std::string("OptionsMenu: the switch \"") + key +
                               "\" holds for this run only: " + stored.error().message);
    }
}

// Inverts one registry switch, stores it under its key at once and shows it.
void flip(const char* key, bool (Registry::*get)() const, void (Registry::*set)(bool),
          const Platform::Ref<ToggleButton>& toggle) {
    Registry& sounds = *Registry::Instance();
    // The two member pointers must name the same switch: the value read through get is inverted
    // and written through set. With the switch on, on becomes false and 0 is stored.
    const bool on = !(sounds.*get)();
    (sounds.*set)(on);
    Platform::Preferences& preferences = Platform::Engine::current().preferences();
    preferences.setInt(key, on ? 1 : 0);
    warnIfNotStored(key, preferences.save());
    showSwitch(toggle, on);
}

} // namespace

void OptionsMenu::Initialize() {
    onOptionClick(m_backButton, [this] { Hide(); });
    setOptionLabel(m_title, "OPTIONS");
    setOptionLabel(m_music, "MUSIC");
    setOptionLabel(m_sound, "SOUND");
    setOptionLabel(m_haptic, "HAPTIC");
    setOptionLabel(m_colorBlind, "COLORBLIND");
    onOptionClick(m_musicButton, [this] { FlipMusic(); });
    onOptionClick(m_soundButton, [this] { FlipSound(); });
    onOptionClick(m_hapticButton, [this] { FlipHaptic(); });
    onOptionClick(m_colorBlindButton, [this] { FlipColorBlind(); });
    const Registry& sounds = *Registry::Instance();
    showSwitch(m_musicButton, sounds.MusicOn());
    showSwitch(m_soundButton, sounds.SoundOn());
    showSwitch(m_hapticButton, sounds.Vibrate());
    showSwitch(m_colorBlindButton, GameHelper::ColorBlindLights::on());
}

void OptionsMenu::FlipMusic() {
    flip("music", &Registry::MusicOn, &Registry::SetMusicOn, m_musicButton);
    // Told after flip, so that the director finds the new value in the registry, and told whether
    // the music went on or off.
    if (Verkado::SoundManager* director = Verkado::SoundManager::Instance()) {
        director->OnMusicEnabled();
    }
}

void OptionsMenu::FlipSound() {
    // Sound effects already playing go on: the switch decides only what plays from now.
    flip("sound", &Registry::SoundOn, &Registry::SetSoundOn, m_soundButton);
}

void OptionsMenu::FlipHaptic() {
    flip("vibrate", &Registry::Vibrate, &Registry::SetVibrate, m_hapticButton);
}

void OptionsMenu::FlipColorBlind() {
    // This switch has no getter and setter in the registry, so flip cannot serve it; set stores
    // the value and returns the status to check.
    const bool on = !GameHelper::ColorBlindLights::on();
    warnIfNotStored(GameHelper::ColorBlindLights::preference, GameHelper::ColorBlindLights::set(on));
    showSwitch(m_colorBlindButton, on);
}
